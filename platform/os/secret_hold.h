// Keys held by the process: their copies wiped once they are no longer
// needed, and the process kept out of core files and debuggers while it
// holds one.
#pragma once

#include <string>

namespace nlos {

// Overwrites the characters of text in a way the compiler cannot drop, then
// empties it.
void WipeText(std::string& text);

// Marks the process as holding a key: from now until it ends it leaves no
// core file and other users' tools cannot attach to it. Copies of a key live
// in several places until the end of a run, so the mark stays. false when
// the system refused.
bool HoldSecrets();

// Whether the process may be dumped (no key held).
bool ProcessDumpable();

}  // namespace nlos
