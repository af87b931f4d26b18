#pragma once

namespace pelmora {

/// The consent form, the privacy options, the review sheet and the forced-update box.
void RegisterServiceForms();

}  // namespace pelmora
