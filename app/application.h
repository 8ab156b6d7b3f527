#pragma once

namespace kanameda {

// Start-up: the application object, Qt's Japanese translations, the production dialogs and shell
// opener, and the main window.
int runApplication(int argc, char *argv[]);

} // namespace kanameda
