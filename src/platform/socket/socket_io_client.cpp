/*
 * Runs one Socket.IO session as a state machine. `Attempt` opens a WebSocket, `OnFrame` hands each
 * frame through `OnEnginePacket` to `OnPacket`, and an ending goes through `Drop`, which chooses
 * between waiting for a retry and closed. A new socket must see the handshake, then the server's
 * acceptance, before `SendQueued` moves messages from `queued_` to the socket and their callbacks
 * to `acks_`. Listeners may destroy the client, so state is settled before they run, and
 * afterwards no member is touched without a check of an `Owner`.
 */
#include "platform/socket/socket_io_client.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/timer.h"
#include "engine/io/http.h"

namespace platform {
namespace {

using engine::Timer;
using nlohmann::json;
using Type = SocketIoPacket::Type;

constexpr auto kRealTime = engine::Timing::Unscaled;
/// Copying a JSON value recurses, so one from the network must not be deep enough to use up the stack.
constexpr int kMaxDepth = 64;
// Raised by the client itself. `OnEvent` refuses them from the server, since a listener could not
// tell such an event from a real change of state.
constexpr std::string_view kOwnEvents[] = {"connect",         "disconnect",   "connect_error",
                                           "connect_timeout", "reconnecting", "reconnect"};

// The throw in the callback leaves `json::parse` even though the `false` turns the library's own
// exceptions off; plain bad syntax comes back as a discarded value instead.
json ParseJson(std::string_view text) {
  const auto limitDepth = [](int depth, json::parse_event_t, json&) {
    if (depth > kMaxDepth) throw std::invalid_argument("the JSON is too deep");
    return true;
  };
  // The library's own message would quote the text, which may hold a token.
  json value = json::parse(text, limitDepth, false);
  if (value.is_discarded()) throw std::invalid_argument("it is not JSON");
  return value;
}

/// Ends requests that will have no answer. A listener may destroy the client, so these are the client's no longer.
void TellLost(std::vector<SocketIoClient::Listener> listeners) {
  for (const SocketIoClient::Listener& listener : listeners) engine::Guard(nullptr, [&] { listener(json()); });
}

}  // namespace

std::string SocketIoEncoder::Encode(const json& arguments) { return arguments.dump(); }

json SocketIoEncoder::Decode(std::string_view text) {
  json arguments = ParseJson(text);
  if (!arguments.is_array()) throw std::invalid_argument("the arguments are not a list");
  return arguments;
}

void SocketIoClient::Open() {
  if (state_ == State::Closed) Attempt();
}

void SocketIoClient::Close() {
  std::vector<Listener> unsent;
  // Taken out first, because a listener that `Drop` calls may queue new messages or destroy the
  // client.
  for (Outgoing& outgoing : std::exchange(queued_, {})) {
    if (outgoing.onAck) unsent.push_back(std::move(outgoing.onAck));
  }
  if (IsConnected()) socket_->Send(SocketIoPacket{Type::Disconnect}.Frame());
  Drop("closed by the client", false, nullptr);
  TellLost(std::move(unsent));
}

engine::Connection SocketIoClient::On(const std::string& event, engine::Owner owner, Listener listener) {
  return events_[event].Connect(std::move(owner), std::move(listener));
}

void SocketIoClient::Emit(const std::string& event, const json& argument, Listener onAck) {
  std::string text = options_.encode(json::array({event, argument}));
  // The frame adds its two types and an acknowledgement's number.
  constexpr std::size_t kFraming = 2 + std::numeric_limits<std::uint64_t>::digits10 + 1;
  // `digits10` is 19 but the largest id has 20 digits, hence the 1: the frame adds at most 22
  // bytes, so a limit of 1,000,000 admits a text of 999,978.
  if (text.size() + kFraming > options_.maxPayload) {
    throw std::length_error(fmt::format("the message of {} bytes is over the server's limit of {} bytes", text.size(),
                                        options_.maxPayload));
  }
  queued_.push_back({std::move(text), std::move(onAck)});
  if (IsConnected()) SendQueued();
}

void SocketIoClient::Attempt() {
  state_ = State::Connecting;
  auto address = WebSocketAddress::Parse(options_.url);
  if (!address) return Drop("the address is not usable", false);
  if (engine::Http::IsOffline()) return Drop("offline", true);

  // An address with only the query `a=1` ends up as `/socket.io/?a=1&EIO=4&transport=websocket`.
  if (address->path == "/") address->path = "/socket.io/";
  address->query += address->query.empty() ? "" : "&";
  address->query += "EIO=4&transport=websocket";
  socket_ = std::make_unique<WebSocket>(*address,
                                        WebSocket::Handlers{std::bind_front(&SocketIoClient::OnFrame, this),
                                                            [this](const std::string& reason) { Drop(reason, true); }});
  const auto giveUp = [this] { Drop("timed out", true, "connect_timeout"); };
  // Not renewed by the handshake; it runs until `OnAccepted` replaces it with the heartbeat's
  // limit or `Drop` stops it.
  timer_ = Timer::After(this, options_.timeout, giveUp, kRealTime);
  UpdateBusy();
}

void SocketIoClient::OnFrame(const std::string& frame, bool isText) {
  // A bad frame costs only itself: a standard exception from the layers below ends here, and the
  // connection stays up.
  try {
    if (!isText) throw std::invalid_argument("it is binary");
    OnEnginePacket(frame);
  } catch (const std::exception& error) {
    engine::Log::Error("Socket frame of {} bytes dropped: {}", frame.size(), error.what());
  }
}

void SocketIoClient::OnEnginePacket(std::string_view frame) {
  if (frame.empty()) throw std::invalid_argument("it is empty");
  // Any frame shows that the server is alive, not just a ping. This must come before the handling,
  // which may drop the connection and set the retry in the same `timer_`.
  if (IsConnected()) WatchHeartbeat();
  const std::string_view data = frame.substr(1);
  switch (static_cast<EnginePacket>(frame[0])) {
    case EnginePacket::Open: return OnHandshake(data);
    case EnginePacket::Close: return Drop("closed by the server", true);
    case EnginePacket::Ping: return socket_->Send(static_cast<char>(EnginePacket::Pong) + std::string(data));
    case EnginePacket::Message: return OnPacket(SocketIoPacket::Parse(data));
    case EnginePacket::Pong:
    case EnginePacket::Noop: return;
  }
  throw std::invalid_argument("unknown packet");
}

void SocketIoClient::OnHandshake(std::string_view text) {
  if (silenceLimit_ > 0) throw std::invalid_argument("a second handshake");
  const json terms = ParseJson(text);
  const float milliseconds = terms.at("pingInterval").get<float>() + terms.at("pingTimeout").get<float>();
  // Zero is refused too, because a `silenceLimit_` of 0 stands for no handshake yet. An interval
  // of 25000 and a timeout of 20000 give 45 seconds.
  if (!(milliseconds > 0)) throw std::invalid_argument("the handshake names no heartbeat");
  silenceLimit_ = milliseconds / 1000;
  socket_->Send(SocketIoPacket{Type::Connect}.Frame());
}

void SocketIoClient::OnPacket(const SocketIoPacket& packet) {
  if (silenceLimit_ == 0) throw std::invalid_argument("it came before the handshake");
  switch (packet.type) {
    case Type::Connect: return OnAccepted();
    case Type::Disconnect: return Drop("turned away by the server", false);
    case Type::ConnectError: return OnRefused(packet);
    case Type::Event: return OnEvent(packet);
    case Type::Ack: return OnAck(packet);
  }
}

void SocketIoClient::OnRefused(const SocketIoPacket& packet) {
  // Socket.IO 5 servers send {"message": ..., "data": ...}; older ones a bare text.
  json record;
  // Unreadable details are ignored. Were the exception to reach `OnFrame`, the refusal would be
  // dropped as a bad frame and the attempt would last until its time limit.
  try {
    record = packet.json.empty() ? json() : ParseJson(packet.json);
  } catch (const std::invalid_argument&) {
  }
  if (record.is_string()) record = {{"message", record}};
  if (!record.is_object()) record = nullptr;
  std::string reason = "turned away by the server";
  if (record.is_object() && record.contains("message") && record["message"].is_string()) {
    reason += ": " + record["message"].get<std::string>();
  }
  Drop(reason, false, "connect_error", record.is_null() ? nullptr : &record);
}

void SocketIoClient::OnAccepted() {
  if (IsConnected()) return;
  state_ = State::Connected;
  const int retries = std::exchange(retries_, 0);
  WatchHeartbeat();
  // Ahead of the event, so that older messages leave before those that its listeners emit.
  SendQueued();
  const engine::Owner self = this;
  Raise("connect", json::array());
  if (self && retries > 0) Raise("reconnect", json::array({retries}));
}

void SocketIoClient::OnEvent(const SocketIoPacket& packet) {
  json arguments = options_.decode(packet.json);
  const std::string event = arguments.at(0).get<std::string>();
  if (std::ranges::count(kOwnEvents, event) > 0) throw std::invalid_argument("the event's name is reserved");
  arguments.erase(0);
  // Sent before the listeners run, as they may destroy the socket. It confirms receipt only: the
  // event `427["move",1]` gets `437[]`.
  if (packet.id) socket_->Send(SocketIoPacket{Type::Ack, packet.id, "[]"}.Frame());
  Raise(event, arguments);
}

void SocketIoClient::OnAck(const SocketIoPacket& packet) {
  const json arguments = options_.decode(packet.json);
  const auto asked = packet.id ? acks_.find(*packet.id) : acks_.end();
  if (asked == acks_.end()) throw std::invalid_argument("it answers nothing");
  // Out of the map before the call, so that a second answer to the same id is refused and the
  // listener may destroy the client.
  const Listener onAck = std::move(acks_.extract(asked).mapped());
  UpdateBusy();
  engine::Guard(nullptr, [&] { onAck(arguments); });
}

void SocketIoClient::WatchHeartbeat() {
  timer_.Stop();
  const auto giveUp = [this] { Drop("the heartbeat stopped", true); };
  timer_ = Timer::After(this, silenceLimit_, giveUp, kRealTime);
}

void SocketIoClient::SendQueued() {
  for (auto& [text, onAck] : std::exchange(queued_, {})) {
    SocketIoPacket packet{.type = Type::Event, .json = std::move(text)};
    // Only a message with a callback gets an id, which is what asks the server to answer. Ids run
    // on across connections.
    if (onAck) acks_[packet.id.emplace(nextId_++)] = std::move(onAck);
    socket_->Send(packet.Frame());
  }
  UpdateBusy();
}

void SocketIoClient::Drop(const std::string& reason, bool retries, const char* failure, const json* record) {
  // Read before the state changes: a lost connection is a "disconnect", whatever failure the
  // caller names.
  const char* event = IsConnected() ? "disconnect" : failure;
  socket_.reset();
  timer_.Stop();
  std::vector<Listener> unanswered;
  for (auto& [id, onAck] : std::exchange(acks_, {})) unanswered.push_back(std::move(onAck));
  silenceLimit_ = 0;
  state_ = retries && options_.reconnection ? State::Waiting : State::Closed;
  UpdateBusy();

  if (state_ == State::Waiting) {
    // Varied, so that a server that comes back is not met by all its clients at once.
    const float delay = options_.reconnectionDelay * std::exp2(static_cast<float>(retries_));
    // By default the waits before variation are 1, 2, 4 seconds and so on. The cap comes last, so
    // the third, varied to between 2 and 6, still ends at 5 or less.
    const float varied = std::min(delay * engine::Random::Range(0.5f, 1.5f), options_.reconnectionDelayMax);
    const auto retry = [this, self = engine::Owner(this)] {
      Raise("reconnecting", json::array({++retries_}));
      if (self && state_ == State::Waiting) Attempt();
    };
    timer_ = Timer::After(this, varied, retry, kRealTime);
  } else {
    retries_ = 0;
  }
  // After the event, so that its listeners know why.
  if (event) Raise(event, record ? json::array({reason, *record}) : json::array({reason}));
  TellLost(std::move(unanswered));
}

void SocketIoClient::Raise(const std::string& event, const json& arguments) const {
  if (const auto found = events_.find(event); found != events_.end()) found->second.Emit(arguments);
}

void SocketIoClient::UpdateBusy() {
  // Busy means that the server owes something: the end of an attempt or an answer. Neither a wait
  // for a retry nor an idle connection counts.
  if (state_ != State::Connecting && acks_.empty()) {
    busy_.reset();
  } else if (!busy_) {
    busy_.emplace();
  }
}

}  // namespace platform
