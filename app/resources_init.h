#pragma once

namespace kanameda {

// Registers the program's pictures and help (compiled into the gui library) before first use.
// A static library's resources are not registered on their own; calling this again does nothing.
void ensureResources();

} // namespace kanameda
