#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/util/record_json.h"

namespace pelmora {

/// The server may send numbers that have no name here.
enum class GErrorCode {
  ServerDown = -1,
  Success = 0,
  Unknown = 1,
  AccountBanned = 1002,
  MultiDeviceOnline = 1003,
  FACEBOOK_ALREADY_LINK = 1004,
  CheckInternet = 1005,
  Logining = 1006,
  NotLogin = 1007,
  UpdateRequire = 1008,
};

/// The socket back-end's error record.
struct GError {
  GErrorCode Error = GErrorCode::Success;
  /// For the player; may be empty.
  std::string ErrorMessage;
  /// With a ban: the local data is to be wiped.
  bool ClearData = false;
  std::map<std::string, std::vector<std::string>> ErrorDetails;
  nlohmann::json CustomData;
  PELMORA_FIELDS(Error, ErrorMessage, ClearData, ErrorDetails, CustomData)

  /// Nothing in the game calls `ToString` or `GenerateErrorReport` yet, as nothing starts the socket client.
  std::string ToString() const;
  /// The message, then a line for each detail.
  std::string GenerateErrorReport() const;
};

/// How an `Observable` fails.
class GException : public std::runtime_error {
 public:
  GError Error;
  /// The client gave up waiting; the server said nothing.
  bool isTimeout = false;

  explicit GException(GError error) : runtime_error(error.ErrorMessage), Error(std::move(error)) {}
  static GException Timeout();

  /// Nothing in the game calls it yet, as nothing starts the socket client.
  GErrorCode ErrorCode() const { return Error.Error; }
};

/// The suffix of some error texts, which tells support where the error arose and how the network was.
struct MarbekErrorCodes {
  enum class FunctionCode { TorvanIO_OnLoginError = 22, ButtonTeamFunctionInMainHome = 61 };
  enum class CantConnectCode { TorvanIO_NoInternet = 2 };

  static std::string GetErrorCode(FunctionCode function, CantConnectCode cantConnect);
};

}  // namespace pelmora
