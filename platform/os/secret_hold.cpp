/*
 * Clears the dumpable flag through prctl, and overwrites key text with explicit_bzero before
 * emptying it.
 */
#include "platform/os/secret_hold.h"

#include <string.h>
#include <sys/prctl.h>

namespace nlos {

void WipeText(std::string& text) {
    explicit_bzero(text.data(), text.size());
    text.clear();
}

bool HoldSecrets() { return ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0; }

bool ProcessDumpable() { return ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) != 0; }

}  // namespace nlos
