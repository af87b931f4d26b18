/*
 * Turns error records into text: a one-line form, a report with a line for each detail, and a
 * short suffix of codes. It also builds the exception that stands for a timeout.
 */
#include "online/socket/g_error.h"

#include <fmt/format.h>

#include "online/socket/ping_panel.h"
#include "platform/device.h"

namespace pelmora {
namespace {

std::string NameOf(GErrorCode code) {
  using enum GErrorCode;
  switch (code) {
    case ServerDown: return "ServerDown";
    case Success: return "Success";
    case Unknown: return "Unknown";
    case AccountBanned: return "AccountBanned";
    case MultiDeviceOnline: return "MultiDeviceOnline";
    case FACEBOOK_ALREADY_LINK: return "FACEBOOK_ALREADY_LINK";
    case CheckInternet: return "CheckInternet";
    case Logining: return "Logining";
    case NotLogin: return "NotLogin";
    case UpdateRequire: return "UpdateRequire";
  }
  // A number without a name is printed as it is, so 1200 gives "1200".
  return std::to_string(static_cast<int>(code));
}

}  // namespace

std::string GError::ToString() const {
  // The bracket stays open until the return. Unknown with the message "Bad" and the detail name:
  // [a, b] gives "TorvanError(Unknown, Bad - Details: name: a, b | )".
  std::string text = fmt::format("TorvanError({0}, {1}", NameOf(Error), ErrorMessage);
  if (!ErrorDetails.empty()) text += " - Details: ";
  for (const auto& [key, values] : ErrorDetails) text += fmt::format("{}: {} | ", key, fmt::join(values, ", "));
  return text + ")";
}

std::string GError::GenerateErrorReport() const {
  // The buffer is reused by later calls on the same thread; the assignment below drops the old
  // text, and the caller gets a copy.
  thread_local std::string report;
  report = ErrorMessage;
  for (const auto& [key, values] : ErrorDetails) {
    for (const std::string& value : values) fmt::format_to(std::back_inserter(report), "\n{}: {}", key, value);
  }
  return report;
}

GException GException::Timeout() {
  GException timeout({GErrorCode::ServerDown, "Timeout"});
  // Tells this apart from a ServerDown that the server itself sent.
  timeout.isTimeout = true;
  return timeout;
}

std::string MarbekErrorCodes::GetErrorCode(FunctionCode function, CantConnectCode cantConnect) {
  // The parts are function, cause, reachability as 1 or 0, and ping. A reachable device with a
  // ping of 80 gives " 61&2&1&80" for the team button without internet; the leading space parts it
  // from the message.
  return fmt::format(" {}&{}&{:d}&{}", static_cast<int>(function), static_cast<int>(cantConnect),
                     platform::Device::IsReachable(), PingPanel::PingMs);
}

}  // namespace pelmora
