// Host-side bookkeeping of protocol extension (host sources and tests only).
#pragma once

class AcRxClass;

namespace host::rx {
// Drops every attachment made on the class or under it as protocol class (the class is
// being deleted).
void forgetProtocolOf(const AcRxClass* cls);
// Number of attachments held now.
int protocolExtensionCount();
}  // namespace host::rx
