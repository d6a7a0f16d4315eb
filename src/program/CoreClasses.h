#pragma once
// Registers the classes of every core module that are created by name. The program entries
// call it before anything runs: registration inside a static library is not left to
// static initialisers, which the linker drops when nothing else refers to their file.
namespace pentra {

void RegisterCoreClasses();

}  // namespace pentra
