/*
 * Serves the session library's texts out of one constant table with a column for each of three
 * languages. Text and Exists both go through Find, a binary search, so the ids must keep rising
 * and must not repeat. The one-argument Text asks the platform for the user's language and hands
 * it to the two-argument one, which picks the column and copies the text out. English for ids 1001
 * and up is taken from the error table while compiling, so that wording is kept in one place.
 * Nothing here changes at run time, and no setup call is needed first.
 */
#include "Framework/QorAppSession/QorAppSessMessages.h"

#include <algorithm>
#include <array>

#include "Framework/QorAppSession/QorAppSessErrors.h"
#include "Platform/System/Locale.h"

namespace qor::AppSessMessages {

namespace {

// One row of the table. The rows are brace lists without field names, so the order of the fields
// is the order of the columns: number, English, Portuguese, Spanish. Swapping pt and es here would
// still compile and would show Spanish to Portuguese users. A row with too few texts would compile
// as well and leave its last pointers null, and Text would then build a std::string from null,
// which is undefined. A fourth language needs a field here, a text in each row and a case in Text.
struct Entry {
  // The search key. Gaps between ids are fine and occur, for example between 405 and 407, but a
  // new row has to go in at its sorted place, not at the end of its group if that breaks the
  // order. With an id held twice the search would stop at the first of the two rows, the second
  // could not be reached, and Ids would list the number twice.
  int32_t id;
  // Also the fallback column, returned when the language is neither Portuguese nor Spanish. For
  // ids 1001 and up it points at the characters of the error table's entry, not at a copy. Those
  // characters must end in a zero byte, because Text reads up to it. As the table is constexpr,
  // naming an error number that FindError cannot find stops the build, since a null pointer would
  // be followed in a constant expression.
  const char* en;
  // The placeholders must match those of the English text by number, since the caller passes one
  // list of values whatever the language is. Their order in the sentence is free: in 710, %0% is
  // the application and %1% the profile, and a translation may name the profile first. A number
  // used here but not in English would find no value meant for it.
  const char* pt;
  // The last column, and so the one left null when a row is a text short. As in the other columns,
  // the pointer refers to storage that lasts as long as the program, so the table owns nothing and
  // nothing has to be freed.
  const char* es;
};

// The English text of an error is its entry's (QorAppSessErrors.h).
constexpr const char* AppSessErrorEnglish(int32_t number) { return FindError(kAppSessErrors, number)->Text.data(); }

// Ascending by id.
constexpr Entry kTable[] = {
    // Server dialog.
    {101, "Server Configuration", "Configuração do Servidor", "Configuración del Servidor"},
    {102, "Please specify the IP address or domain and port of the Login Server, as well as the maximum time-out for connections.",
     "Por favor, especifique o endereço IP ou domínio e a porta do Servidor de Logon, assim como o tempo limite máximo para conexões.",
     "Por favor, especifique la dirección IP o dominio y el puerto del Servidor de Inicio de Sesión, así como el tiempo de espera máximo para las conexiones."},
    {103, "Address:", "Endereço:", "Dirección:"},
    {104, "Port:", "Porta:", "Puerto:"},
    {105, "Cancel", "Cancelar", "Cancelar"},
    {106, "OK", "OK", "Aceptar"},
    {107, "Connection Time-out:", "Tempo Limite da Conexão:", "Tiempo de Espera de la Conexión:"},
    {108, "(in seconds)", "(em segundos)", "(en segundos)"},
    {109, "Use App Server for Login", "Usar Servidor de Aplicação para Logon", "Usar Servidor de Aplicación para Inicio de Sesión"},
    {151, "The port entered is not valid.  Please enter again.", "A porta informada não é válida.  Por favor, informe novamente.",
     "El puerto ingresado no es válido.  Por favor, ingréselo de nuevo."},
    {152, "Time-out value must be greater than 0 and less than 60 seconds.",
     "O valor do tempo limite deve ser maior que 0 e menor que 60 segundos.",
     "El valor del tiempo de espera debe ser mayor que 0 y menor que 60 segundos."},
    // Login dialog.
    {200, "Please Login", "Por favor, Efetue o Logon", "Por favor, Inicie Sesión"},
    {201, "Login ID:", "ID de Logon:", "ID de Usuario:"},
    {202, "Password:", "Senha:", "Contraseña:"},
    {203, "Cancel", "Cancelar", "Cancelar"},
    {204, "OK", "OK", "Aceptar"},
    {205, "Show More >>", "Mostrar Mais >>", "Mostrar Más >>"},
    {206, "Hide <<", "Ocultar <<", "Ocultar <<"},
    {207, "New Password:", "Nova Senha:", "Nueva Contraseña:"},
    {208, "Change Server", "Alterar Servidor", "Cambiar Servidor"},
    {209, "Always prompt for profile", "Sempre solicitar o perfil", "Siempre solicitar el perfil"},
    {250, "A login ID must be specified.", "Um ID de logon deve ser especificado.", "Se debe especificar un ID de usuario."},
    {251, "A password must be specified.", "Uma senha deve ser especificada.", "Se debe especificar una contraseña."},
    // Wait window: caption at the even id, message at the next.
    {300, "Connecting to Login Server...", "Conectando ao Servidor de Logon...", "Conectando al Servidor de Inicio de Sesión..."},
    {301, "Attempting to connect to the Login Server.  Please Wait.", "Tentando conectar ao Servidor de Logon.  Por favor, Aguarde.",
     "Intentando conectar al Servidor de Inicio de Sesión.  Por favor, Espere."},
    {302, "Logging In...", "Efetuando Logon...", "Iniciando Sesión..."},
    {303, "Attempting to log in.  Please Wait.", "Tentando efetuar o logon.  Por favor, Aguarde.",
     "Intentando iniciar sesión.  Por favor, Espere."},
    {304, "Registering...", "Registrando...", "Registrando..."},
    {305, "Attempting to register with the application server.  Please wait.",
     "Tentando registrar no servidor de aplicação.  Por favor, aguarde.",
     "Intentando registrarse en el servidor de aplicaciones.  Por favor, espere."},
    {306, "Connecting to Application Server...", "Conectando ao Servidor de Aplicação...", "Conectando al Servidor de Aplicaciones..."},
    {307, "Attempting to connect to the Application Server.  Please wait.",
     "Tentando conectar ao Servidor de Aplicação.  Por favor, aguarde.",
     "Intentando conectar al Servidor de Aplicaciones.  Por favor, espere."},
    {310, "Updating Profiles...", "Atualizando Perfis...", "Actualizando Perfiles..."},
    {311, "Updating profiles.  Please wait.", "Atualizando perfis.  Por favor, aguarde.", "Actualizando perfiles.  Por favor, espere."},
    {312, "Validating Client...", "Validando Cliente...", "Validando Cliente..."},
    {313, "Validating Client.  Please wait.", "Validando Cliente.  Por favor, aguarde.", "Validando Cliente.  Por favor, espere."},
    // Message boxes of the login, server login, profile and password procedures.
    {400, "Login Procedure", "Procedimento de Logon", "Procedimiento de Inicio de Sesión"},
    {401, "Did not receive a reply from the login server.  Would you like to try again?",
     "Não foi recebida uma resposta do servidor de logon.  Deseja tentar novamente?",
     "No se recibió una respuesta del servidor de inicio de sesión.  ¿Desea intentarlo de nuevo?"},
    {402, "Could not connect to the application server.  Click Yes to try again, No to perform another login, or Cancel to quit.",
     "Não foi possível conectar ao servidor de aplicação.  Clique em Sim para tentar novamente, Não para efetuar outro logon, ou Cancelar para sair.",
     "No se pudo conectar al servidor de aplicaciones.  Haga clic en Sí para intentarlo de nuevo, No para iniciar otra sesión, o Cancelar para salir."},
    {403, "Login failed: %0%.  Would you like to try again?", "Logon falhou: %0%.  Deseja tentar novamente?",
     "Inicio de Sesión falló: %0%.  ¿Desea intentarlo de nuevo?"},
    {404, "Could not register with the application server.  Click Yes to try again, No to perform another login, or Cancel to quit.",
     "Não foi possível registrar no servidor de aplicação.  Clique em Sim para tentar novamente, Não para efetuar outro logon, ou Cancelar para sair.",
     "No se pudo registrar en el servidor de aplicaciones.  Haga clic en Sí para intentarlo de nuevo, No para iniciar otra sesión, o Cancelar para salir."},
    {405, "The translation table was not found in the response from the Login Server.  Would you like to attempt to login again?",
     "A tabela de tradução não foi encontrada na resposta do Servidor de Logon.  Deseja tentar efetuar o logon novamente?",
     "La tabla de traducción no se encontró en la respuesta del Servidor de Inicio de Sesión.  ¿Desea intentar iniciar sesión de nuevo?"},
    {407, "Session information was not returned properly by the login.  Would you like to try again?",
     "As informações da sessão não foram retornadas corretamente pelo logon.  Deseja tentar novamente?",
     "La información de la sesión no fue devuelta correctamente por el inicio de sesión.  ¿Desea intentarlo de nuevo?"},
    {408, "Registration failed:  %0%.  Would you like to login again?", "O registro falhou:  %0%.  Deseja efetuar o logon novamente?",
     "El registro falló:  %0%.  ¿Desea iniciar sesión de nuevo?"},
    {409, "An error occurred while performing the login:  %0%.  Login will be terminated.",
     "Ocorreu um erro ao efetuar o logon:  %0%.  O logon será encerrado.",
     "Ocurrió un error al iniciar sesión:  %0%.  El inicio de sesión será terminado."},
    {410, "You cannot choose a profile because you are not connected.",
     "Você não pode escolher um perfil porque não está conectado.", "No puede elegir un perfil porque no está conectado."},
    {411, "Could not connect to login server.  Would you like to try again?",
     "Não foi possível conectar ao servidor de logon.  Deseja tentar novamente?",
     "No se pudo conectar al servidor de inicio de sesión.  ¿Desea intentarlo de nuevo?"},
    {412, "Did not receive a reply from the login server.  Would you like to try again?",
     "Não foi recebida uma resposta do servidor de logon.  Deseja tentar novamente?",
     "No se recibió una respuesta del servidor de inicio de sesión.  ¿Desea intentarlo de nuevo?"},
    {413, "Password change failed: %0%.  Would you like to try again?", "A alteração de senha falhou: %0%.  Deseja tentar novamente?",
     "El cambio de contraseña falló: %0%.  ¿Desea intentarlo de nuevo?"},
    {414, "An error occurred while performing the password change:  %0%.  Password change will be terminated.",
     "Ocorreu um erro ao alterar a senha:  %0%.  A alteração de senha será encerrada.",
     "Ocurrió un error al cambiar la contraseña:  %0%.  El cambio de contraseña será terminado."},
    {415, "Password has been changed.", "A senha foi alterada.", "La contraseña ha sido cambiada."},
    {416, "Did not receive a validation reply from the login server.  Would you like to try again?",
     "Não foi recebida uma resposta de validação do servidor de logon.  Deseja tentar novamente?",
     "No se recibió una respuesta de validación del servidor de inicio de sesión.  ¿Desea intentarlo de nuevo?"},
    {417, "Validation failed: %0%  Would you like to try again?", "A validação falhou: %0%  Deseja tentar novamente?",
     "La validación falló: %0%  ¿Desea intentarlo de nuevo?"},
    {418, "A new client version is now available.  Would you like to upgrade?",
     "Uma nova versão do cliente está disponível.  Deseja atualizar?",
     "Una nueva versión del cliente está disponible.  ¿Desea actualizar?"},
    {419, "The login server does not support this client.  A new client version is required.",
     "O servidor de logon não suporta este cliente.  Uma nova versão do cliente é necessária.",
     "El servidor de inicio de sesión no admite este cliente.  Se requiere una nueva versión del cliente."},
    {420, "The login server does not support this client.  A new client version is required.  Download new client now?",
     "O servidor de logon não suporta este cliente.  Uma nova versão do cliente é necessária.  Baixar o novo cliente agora?",
     "El servidor de inicio de sesión no admite este cliente.  Se requiere una nueva versión del cliente.  ¿Descargar el nuevo cliente ahora?"},
    {421, "No servers available for this client.", "Nenhum servidor disponível para este cliente.",
     "No hay servidores disponibles para este cliente."},
    {422, "No servers available for this client.  Would you like to download a new client?",
     "Nenhum servidor disponível para este cliente.  Deseja baixar um novo cliente?",
     "No hay servidores disponibles para este cliente.  ¿Desea descargar un nuevo cliente?"},
    {423, "Profiles are used by the client to save groups of configurations.  Please create and choose at least one profile to use for this session by clicking the \"New\" button.",
     "Os perfis são usados pelo cliente para salvar grupos de configurações.  Por favor, crie e escolha pelo menos um perfil para usar nesta sessão clicando no botão \"Novo\".",
     "Los perfiles son usados por el cliente para guardar grupos de configuraciones.  Por favor, cree y elija al menos un perfil para usar en esta sesión haciendo clic en el botón \"Nuevo\"."},
    {424, "A profile has not been created.  You will not be able to continue without a profile.  Click Yes to create a profile, or No to quit.",
     "Um perfil não foi criado.  Você não poderá continuar sem um perfil.  Clique em Sim para criar um perfil, ou Não para sair.",
     "No se ha creado un perfil.  No podrá continuar sin un perfil.  Haga clic en Sí para crear un perfil, o No para salir."},
    {425, "You must be connected to the application server in order to perform this function.",
     "Você deve estar conectado ao servidor de aplicação para executar esta função.",
     "Debe estar conectado al servidor de aplicaciones para realizar esta función."},
    {426, "Your password expires in %0% days, do you want to change it now?",
     "Sua senha expira em %0% dias, deseja alterá-la agora?", "Su contraseña expira en %0% días, ¿desea cambiarla ahora?"},
    // Reasons.
    {500, "An unknown response was received", "Uma resposta desconhecida foi recebida", "Se recibió una respuesta desconocida"},
    {501, "An improper response was received", "Uma resposta imprópria foi recebida", "Se recibió una respuesta impropia"},
    {502, "The process timed-out", "O processo excedeu o tempo limite", "El proceso excedió el tiempo de espera"},
    // The login server's error codes.
    {550, "New Password must be Different from Old Password", "A Nova Senha deve ser Diferente da Senha Antiga",
     "La Nueva Contraseña debe ser Diferente de la Contraseña Anterior"},
    {551, "Malformed Password", "Senha Malformada", "Contraseña Mal Formada"},
    {552, "Unknown User/Password", "Usuário/Senha Desconhecido", "Usuario/Contraseña Desconocido"},
    {553, "Invalid Length for Password", "Comprimento Inválido para a Senha", "Longitud Inválida para la Contraseña"},
    {554, "Illegal Character in Password", "Caractere Inválido na Senha", "Carácter Inválido en la Contraseña"},
    {555, "Too Many Repeating Characters in Password", "Caracteres Repetidos Demais na Senha",
     "Demasiados Caracteres Repetidos en la Contraseña"},
    {556, "Insufficient Mix of Character Types in Password", "Mistura Insuficiente de Tipos de Caracteres na Senha",
     "Mezcla Insuficiente de Tipos de Caracteres en la Contraseña"},
    {557, "Password Must Differ from Login ID", "A Senha Deve ser Diferente do ID de Logon",
     "La Contraseña Debe ser Diferente del ID de Usuario"},
    {558, "Password cannot be Reused", "A Senha não pode ser Reutilizada", "La Contraseña no puede ser Reutilizada"},
    // Password dialog.
    {600, "Change Password", "Alterar Senha", "Cambiar Contraseña"},
    {601, "Your password will now be changed.  Please enter your old password, followed by a new password for your account.",
     "Sua senha será alterada agora.  Por favor, informe sua senha antiga, seguida de uma nova senha para sua conta.",
     "Su contraseña será cambiada ahora.  Por favor, ingrese su contraseña anterior, seguida de una nueva contraseña para su cuenta."},
    {602, "Old Password:", "Senha Antiga:", "Contraseña Anterior:"},
    {603, "New Password:", "Nova Senha:", "Nueva Contraseña:"},
    {604, "OK", "OK", "Aceptar"},
    {605, "Cancel", "Cancelar", "Cancelar"},
    {606, "Confirm New Password:", "Confirmar Nova Senha:", "Confirmar Nueva Contraseña:"},
    {650, "Values must be entered for both old password and new password.",
     "Devem ser informados valores para a senha antiga e para a nova senha.",
     "Se deben ingresar valores para la contraseña anterior y la nueva contraseña."},
    {651, "The passwords you typed do not match. Type the new password in both text boxes.",
     "As senhas digitadas não coincidem. Digite a nova senha nas duas caixas de texto.",
     "Las contraseñas que escribió no coinciden. Escriba la nueva contraseña en ambos cuadros de texto."},
    // Profiles dialog.
    {700, "Profiles", "Perfis", "Perfiles"},
    {701, "Please select or create a profile:", "Por favor, selecione ou crie um perfil:", "Por favor, seleccione o cree un perfil:"},
    {702, "Choose", "Escolher", "Elegir"},
    {703, "New", "Novo", "Nuevo"},
    {704, "Copy", "Copiar", "Copiar"},
    {705, "Rename", "Renomear", "Renombrar"},
    {706, "Remove", "Remover", "Eliminar"},
    {707, "Make Shortcut", "Criar Atalho", "Crear Acceso Directo"},
    {708, "Cancel", "Cancelar", "Cancelar"},
    {709, "Create shortcut for profile %0%:", "Criar atalho para o perfil %0%:", "Crear acceso directo para el perfil %0%:"},
    {710, "This runs the %0% application using the %1% profile.", "Isto executa o aplicativo %0% usando o perfil %1%.",
     "Esto ejecuta la aplicación %0% usando el perfil %1%."},
    {711, "Remove Profile", "Remover Perfil", "Eliminar Perfil"},
    {712, "Are you sure you wish to remove the '%0%\" profile?", "Tem certeza de que deseja remover o perfil '%0%\"?",
     "¿Está seguro de que desea eliminar el perfil '%0%\"?"},
    {750, "A profile named %0% already exists.", "Um perfil chamado %0% já existe.", "Ya existe un perfil llamado %0%."},
    // New-profile dialog.
    {800, "New Profile", "Novo Perfil", "Nuevo Perfil"},
    {801, "Please enter a name for the new profile:", "Por favor, informe um nome para o novo perfil:",
     "Por favor, ingrese un nombre para el nuevo perfil:"},
    {802, "OK", "OK", "Aceptar"},
    {803, "Cancel", "Cancelar", "Cancelar"},
    {804, "Rename Profile", "Renomear Perfil", "Renombrar Perfil"},
    {805, "Please enter a new name for the profile:", "Por favor, informe um novo nome para o perfil:",
     "Por favor, ingrese un nuevo nombre para el perfil:"},
    // Download window.
    {900, "Downloading...", "Baixando...", "Descargando..."},
    {901, "The new version of the client is now downloading.  Please wait.",
     "A nova versão do cliente está sendo baixada.  Por favor, aguarde.",
     "La nueva versión del cliente se está descargando.  Por favor, espere."},
    {950, "An error occurred while downloading: %0%.  Would you like to try to login again?",
     "Ocorreu um erro ao baixar: %0%.  Deseja tentar efetuar o logon novamente?",
     "Ocurrió un error al descargar: %0%.  ¿Desea intentar iniciar sesión de nuevo?"},
    // Error texts: id 1000 + the number's offset above 0xA00.
    {1000, "Unknown error %0%", "Erro desconhecido %0%", "Error desconocido %0%"},
    {1001, AppSessErrorEnglish(qoraserrNotInitialized), "Deve inicializar antes de usar este objeto.",
     "Debe inicializar antes de usar este objeto."},
    {1002, AppSessErrorEnglish(qoraserrAlreadyConnected),
     "O ouvinte já está conectado na porta %0%.  Por favor, desconecte antes de tentar conectar novamente.",
     "El receptor ya está conectado en el puerto %0%.  Por favor, desconecte antes de intentar conectar de nuevo."},
    {1003, AppSessErrorEnglish(qoraserrInvalidInterfaces),
     "Interfaces inválidas foram especificadas.  Deve ser uma coleção, texto separado por vírgulas ou barras verticais, matriz de textos ou de variantes, ou coleção.",
     "Se especificaron interfaces inválidas.  Debe ser una colección, texto separado por comas o barras verticales, matriz de textos o de variantes, o colección."},
    {1004, AppSessErrorEnglish(qoraserrLoginBadAddr),
     "Endereço (%0%), porta (%1%) ou valor de tempo limite (%2%) inválido foi especificado.",
     "Se especificó una dirección (%0%), un puerto (%1%) o un valor de tiempo de espera (%2%) inválido."},
    {1005, AppSessErrorEnglish(qoraserrLoginBadLogin), "ID de logon (%0%) ou senha (%1%) inválido foi especificado.",
     "Se especificó un ID de usuario (%0%) o una contraseña (%1%) inválido."},
    {1006, AppSessErrorEnglish(qoraserrLoginNoConnect), "Não foi possível conectar ao servidor de logon: %0%.",
     "No se pudo conectar al servidor de inicio de sesión: %0%."},
    {1007, AppSessErrorEnglish(qoraserrLoginNoValidate),
     "Não foi recebida uma resposta de validação do servidor de logon: %0%.",
     "No se recibió una respuesta de validación del servidor de inicio de sesión: %0%."},
    {1008, AppSessErrorEnglish(qoraserrLoginValidationFailed), "A validação falhou: %0%.", "La validación falló: %0%."},
    {1009, AppSessErrorEnglish(qoraserrLoginBadPassword), "A senha deve ser alterada antes que o logon seja concluído.",
     "La contraseña debe ser cambiada antes de completar el inicio de sesión."},
    {1010, AppSessErrorEnglish(qoraserrLoginInvalidLoginVersion),
     "O servidor de logon não suporta este cliente.  Uma nova versão do cliente é necessária.",
     "El servidor de inicio de sesión no admite este cliente.  Se requiere una nueva versión del cliente."},
    {1011, AppSessErrorEnglish(qoraserrLoginInvalidIntfVersion), "Nenhum servidor disponível para este cliente.",
     "No hay servidores disponibles para este cliente."},
    {1012, AppSessErrorEnglish(qoraserrLoginNoLogin), "Não foi recebida uma resposta do servidor de logon: %0%.",
     "No se recibió una respuesta del servidor de inicio de sesión: %0%."},
    {1013, AppSessErrorEnglish(qoraserrLoginLoginFailed), "Logon falhou: %0%.", "Inicio de Sesión falló: %0%. "},
    {1014, AppSessErrorEnglish(qoraserrLoginNoTranslate),
     "A tabela de tradução não foi encontrada na resposta do Servidor de Logon.",
     "La tabla de traducción no se encontró en la respuesta del Servidor de Inicio de Sesión."},
    {1015, AppSessErrorEnglish(qoraserrLoginNoSessionInfo),
     "As informações da sessão não foram retornadas corretamente pelo logon.",
     "La información de la sesión no fue devuelta correctamente por el inicio de sesión."},
    {1016, AppSessErrorEnglish(qoraserrLoginNoConnectAS), "Não foi possível conectar ao servidor de aplicação.",
     "No se pudo conectar al servidor de aplicaciones."},
    {1017, AppSessErrorEnglish(qoraserrLoginNoRegister), "Não foi possível registrar no servidor de aplicação.",
     "No se pudo registrar en el servidor de aplicaciones."},
    {1018, AppSessErrorEnglish(qoraserrLoginRegisterFailed), "O registro falhou:  %0%.", "El registro falló:  %0%."},
    {1019, AppSessErrorEnglish(qoraserrLoginSessionRequired),
     "Nenhuma informação de sessão está presente.  Efetue um logon do sistema ou chame SetSystemLoginState antes de chamar este método.",
     "No hay información de sesión.  Inicie una sesión del sistema o llame a SetSystemLoginState antes de llamar a este método."},
    {1020, AppSessErrorEnglish(qoraserrLoginTooManyUsers),
     "Sessões simultâneas demais para o usuário %0%.  Por favor, feche as sessões desnecessárias.",
     "Demasiadas sesiones simultáneas para el usuario %0%.  Por favor, cierre las sesiones innecesarias."},
    {1021, AppSessErrorEnglish(qoraserrPasswordChangeFailed), "Falha na Alteração de Senha:  %0%", "Falla en el Cambio de Contraseña:  %0%"},
    {1022, AppSessErrorEnglish(qoraserrShareFailed), "A pasta não pôde ser compartilhada: %0%.", "La carpeta no se pudo compartir: %0%."},
    {1023, AppSessErrorEnglish(qoraserrLoginNotSecure),
     "A conexão com o servidor de logon não é segura.  A senha não foi enviada.",
     "La conexión con el servidor de inicio de sesión no es segura.  La contraseña no fue enviada."},
    {1024, AppSessErrorEnglish(qoraserrDownloadRefused), "O novo cliente não foi instalado: %0%.", "El nuevo cliente no fue instalado: %0%."},
    {1099, AppSessErrorEnglish(qoraserrLoginNoSystem),
     "Um logon do sistema deve ser efetuado antes de um logon no servidor, ou o estado adequado deve ser definido primeiro.",
     "Se debe iniciar una sesión del sistema antes de una sesión en el servidor, o se debe establecer primero el estado adecuado."},
};

// Returns the row with this id, or null when there is none. The pointer leads into the constant
// table, so it stays good for the whole run and callers may keep it without copying the row. Both
// callers have to treat null as a normal result, because ids are plain integers and nothing stops
// one that the table lacks from being passed.
const Entry* Find(int32_t id) {
  // Kept in a variable because it is needed twice: as the bound of the search and to recognise a
  // search that ran off the table.
  const auto* end = std::end(kTable);
  // Finds the first row whose id is not below the one wanted, halving the range each time. The
  // comparison takes a row on the left and a number on the right, as lower_bound requires, so no
  // dummy Entry has to be built for the search. It relies on the ascending order; a row out of
  // place could send the search into the wrong half, and ids that are in the table would then be
  // reported as missing.
  const auto* it = std::lower_bound(std::begin(kTable), end, id, [](const Entry& e, int32_t v) { return e.id < v; });
  // The row found may be a later one, so its id is compared as well. For 406 the search stops at
  // 407, the ids differ and the result is null; for 407 it stops at the same row and returns it.
  // For 2000 it ends past the last row, 1099, which is why the test against end comes first:
  // reading it->id there would go beyond the array.
  return it != end && it->id == id ? it : nullptr;
}

}  // namespace

// The language is asked for at each call and not remembered here, so this overload follows
// whatever UserTableLanguage reports at that moment. Code that answers someone else, such as a
// server replying to a client with another locale, has to use the overload that takes the
// language, or the reply comes out in the language of the machine it runs on.
std::string Text(int32_t id) { return Text(id, sys::UserTableLanguage()); }

// Finds the row once and then selects the column. For example, Text(204, Spanish) gives "Aceptar",
// while Text(204, Portuguese) and Text(204, English) both give "OK". The placeholders come back as
// they are in the table: Text(403, Portuguese) still contains "%0%", and the caller fills it.
// Since the table is built at compile time, this overload can be called even while static objects
// of other source files are being constructed.
std::string Text(int32_t id, sys::TableLanguage language) {
  // The row is looked up before the language is considered, so an id is either there for all three
  // languages or for none. There is no fallback for a single missing translation; every row has to
  // be complete.
  const Entry* e = Find(id);
  // A missing id is not an error here: no exception and no log entry, just an empty string, which
  // would show as a blank label or message box. A caller that must tell a wrong number from a text
  // asks Exists.
  if (!e) return {};
  // The switch has no default label, so a compiler that warns about enumerators left out can point
  // here when a language is added to TableLanguage. Until such a language gets its own case, its
  // users see English.
  switch (language) {
    // The pointer becomes a std::string on return, so the caller gets its own copy and may
    // substitute into it without touching the table.
    case sys::TableLanguage::Portuguese: return e->pt;
    case sys::TableLanguage::Spanish: return e->es;
    // Leaves the switch for the common return below. English shares that return with values that
    // match no case, which keeps the function from ending without a result.
    case sys::TableLanguage::English: break;
  }
  // Reached for English and for any language value without a case of its own. An unexpected value
  // therefore still yields a readable text.
  return e->en;
}

// Uses the same search as Text, so the two cannot disagree: when this is true, Text has a row to
// read for each language. It says nothing about the placeholders a text holds.
bool Exists(int32_t id) { return Find(id) != nullptr; }

// Builds a new list at each call, so the caller may change it freely. It gives a caller the means
// to walk the whole table, for instance to compare the placeholders of the three languages row by
// row, without the table itself being visible outside this source file.
std::vector<int32_t> Ids() {
  std::vector<int32_t> ids;
  // Takes the ids in table order, from 101 to 1099, and does not sort. The ascending order
  // promised in the header is thus the order of the rows themselves, the same one the search in
  // Find depends on.
  for (const Entry& e : kTable) ids.push_back(e.id);
  return ids;
}

}  // namespace qor::AppSessMessages
