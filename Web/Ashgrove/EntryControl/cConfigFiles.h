#pragma once
// cConfigFiles: the holder of the screen configuration the host delivers as text. The text
// is a message whose body names its schema "x-schema:AGVSchemas.xml"; it is validated only
// against the AGVSchemas.xml shipped with the control, whatever folder or URL the
// text names: a text naming any other schema is refused, and nothing is fetched. The schema
// stands beside the plug-in (AshgroveDataFolder).

#include <string>

#include "Web/Ashgrove/EntryControl/ScreenConfig.h"

namespace qor::ashgrove {

class cConfigFiles {
 public:
  // The schema's name, as the configuration names it.
  static constexpr const char* kSchemaName = "AGVSchemas.xml";

  // ProgramFolder: the folder AGVSchemas.xml ships in.
  explicit cConfigFiles(std::string ProgramFolder);

  // The configuration loaded last (not loaded before the first load).
  const ScreenConfig& Screens() const { return screens_; }
  // Loads the configuration from data; ok tells whether it loaded. A text that does not
  // parse or validate, names another schema or finds no schema file raises the failure's
  // number and description from "cConfigFiles.LoadConfigurations()"; the configuration held
  // before stays.
  void Initialize(const std::string& data, bool& ok);
  // The schema file's path: the data folder, "/", AGVSchemas.xml.
  std::string SchemaPath() const;

 private:
  void LoadConfigurations(const std::string& data, bool& ok);

  std::string folder_;
  ScreenConfig screens_;
};

// The folder the control's AGVSchemas.xml ships in: the folder of the plug-in (or of the
// program the control is linked into) when the file stands there; in the build tree without
// one there, the source tree's data folder; otherwise the plug-in's folder all the same (its
// configuration is then refused for the missing schema).
std::string AshgroveDataFolder();

}  // namespace qor::ashgrove
