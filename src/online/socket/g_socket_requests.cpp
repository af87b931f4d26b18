// Sending, and reading the answers. What is logged here names the route, never the contents.
#include "online/socket/g_socket.h"
#include "screens/popups/waiting_box.h"

namespace pelmora {

using nlohmann::json;

void GSocket::SendMessage(const MessageData& request, OnSuccess success, OnError error, float /*timeout*/,
                          const Action& /*onTimeout*/) {
  if (!IsLogined()) return Call(error, GError{GErrorCode::NotLogin});
  SendMessageP(request, std::move(success), std::move(error));
}

void GSocket::SendMessageP(const MessageData& request, OnSuccess success, OnError error) {
  if (!IntenetAvaiable()) return Call(error, NoInternet());
  SendMsg(request, std::move(success), std::move(error));
}

void GSocket::SendMsg(const MessageData& data, OnSuccess success, OnError error) {
  const auto read = [success = std::move(success)](const json& ack) {
    const MessageResponse response = SuccessIn(ack);
    // The caller's own failure must not pass for a bad answer.
    Guard(nullptr, [&] { Call(success, response); });
  };
  Request(data.Route, data, std::nullopt, read, std::move(error));
}

Observable<> GSocket::SendMessageT(const MessageData& request, OnSuccess success, OnError error, float timeout,
                                   Action onTimeout) {
  const Observable<> send([=, this](const Observer<Unit>& observer) {
    const auto onSuccess = [=](const MessageResponse& response) {
      Call(success, response);
      observer.Yield();
    };
    SendMessage(request, onSuccess, [=](const GError& failure) {
      Call(error, failure);
      observer.Fail(GException(failure));
    });
  });
  return Observable<>([=](const Observer<Unit>& observer) {
    send.Timeout(timeout).Subscribe(
        observer.Pending(), [=](Unit) { observer.Yield(); },
        [=](const GException& failure) {
          if (failure.isTimeout && observer.IsWaiting()) Call(onTimeout);
        });
  });
}

void GSocket::SendMessageAsync(const MessageData& request) {
  if (IsLogined()) Emit(kAsyncRoute, request, {});
}

void GSocket::Request(const std::string& route, const json& argument, std::optional<float> waitingTime, AckReader read,
                      OnError error) {
  const auto onAck = [=](const json& args) {
    if (waitingTime) WaitingBox::Setup()->HideWaiting(false);
    // The connection was lost before the answer.
    if (args.is_null()) return Call(error, NoInternet());
    try {
      if (args.empty() || args[0].is_null()) throw GException(GError{});
      read(args[0]);
    } catch (const GException& refusal) {
      Call(error, refusal.Error);
    } catch (const std::exception& fault) {
      Log::Error("{}: cannot read the answer on {}: {}", TAG, route, fault.what());
      Call(error, GError{});
    }
  };
  if (!Emit(route, argument, onAck)) return Call(error, GError{});
  if (waitingTime) WaitingBox::Setup()->ShowWaiting(*waitingTime);
}

bool GSocket::Emit(const std::string& route, const json& argument, platform::SocketIoClient::Listener onAck) {
  try {
    socket->Emit(route, argument, std::move(onAck));
    return true;
  } catch (const std::exception& fault) {
    Log::Error("{}: cannot send on {}: {}", TAG, route, fault.what());
    return false;
  }
}

MessageResponse GSocket::SuccessIn(const json& ack) {
  auto response = ack.get<MessageResponse>();
  if (!response.IsSuccess()) throw GException(response.Error);
  return response;
}

}  // namespace pelmora
