#pragma once

// Types that have no behaviour, on purpose.

namespace pelmora {

// Messages for the `MessageBroker`.
struct ReloadConfig {};
struct ReloadPlayfabConfig {};

}  // namespace pelmora
