#pragma once
// The schema and message folders: the settings "SchemaPath" and "MsgPath" of the library's
// application key, short names turned into locations with them, and locations split into
// folder and file name. Paths take "/" and "\" alike.

#include <string>

namespace qor::MsgFolders {

// The application key's name and the two settings.
inline constexpr const char* kApplicationID = "QorXMLMessageLib";
inline constexpr const char* kSchemaPath = "SchemaPath";
inline constexpr const char* kMsgPath = "MsgPath";

// The defaults: folders of the installation's share folder (the schema folder with its
// closing "/", the message folder without).
std::string DefaultSchemaFolder();
std::string DefaultMessageFolder();

// name with ".xml" when its last path element has no extension, then trimmed. An absolute
// name (starting with "/" or "\", or with ":" second) or a URL comes back as it is; a
// relative one is joined to the setting's folder (read with its default, written back with
// its closing separator), "." and ".." resolved for a path, by relative-URL rules for a URL.
std::string ResolveLocation(const std::string& settingName, const std::string& name, const std::string& defaultFolder);
std::string ResolveSchemaLocation(const std::string& name);
// The schema folder's setting as the joins above read it (with its default and its closing
// separator): the locations ResolveSchemaLocation answers depend on this text and the name.
std::string SchemaFolderSetting();
std::string ResolveMessageLocation(const std::string& name);

// The folder of a location with its closing separator (a web URL's: before its last "/",
// without it).
std::string FolderOfLocation(const std::string& location);
// The text after the last "\", "/" or ":" that is not the last character; all of it when none.
std::string FileNameOfLocation(const std::string& location);

// True when the text starts with a URL scheme the library knows and a colon.
bool IsUrl(const std::string& location);
// True for "/..." or "\..." and for a drive form ("C:...").
bool IsAbsolutePath(const std::string& location);

// The folder the document layer may load schema files from: the schema folder, or "" (none)
// when the setting is a URL, since nothing is fetched over the network.
std::string SchemaCacheFolder();

// Where a schema that outside text names may be read from: location must be a file directly
// inside the schema folder (letter case aside, as the library lower-cases locations); answers
// the file's path there. Anything else (a URL, another folder, "..", a missing file) raises
// qorMsgErrorLoadingSchema with the document layer's refusal and the location.
std::string SchemaFileInFolder(const std::string& location);

}  // namespace qor::MsgFolders
