// TOrvexActionParts: the installed Orvex runtime.
#include "runtime/actionparts/TOrvexActionParts.h"

namespace {
TOrvexActionParts* installed = nullptr;
}

void TOrvexActionParts::Install(TOrvexActionParts* parts) { installed = parts; }
TOrvexActionParts* TOrvexActionParts::Get() { return installed; }
