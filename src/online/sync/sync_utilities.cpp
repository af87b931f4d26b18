/*
 * Fetches pictures by address, decodes them away from the calling routine and keeps them in a map
 * for the run. Requests for one address share a single download through the map's entry, which
 * goes from empty to filled, or is erased on failure. The static calls start routines on
 * `_handler`, so `Init` must run before them.
 */
#include "online/sync/sync_utilities.h"

#include "engine/core/jobs.h"
#include "engine/core/scenes.h"
#include "engine/io/files.h"
#include "engine/io/http.h"
#include "engine/io/unicode.h"
#include "engine/render/texture.h"
#include "platform/device.h"
#include "platform/settings.h"

namespace pelmora {
namespace {

// Other players choose these addresses, and the pictures stay in memory for the run.
constexpr std::size_t kMaxPictureSize = 2 * kMegabyte;
// The size limit covers only the download; a small compressed file can still unpack into a huge
// bitmap, so the decoder gets a limit of its own.
constexpr int kMaxPictureSide = 1024;

bool IsWebAddress(const std::string& url) { return url.starts_with("http://") || url.starts_with("https://"); }

// Turns a decoding error into an empty sprite, which `GetSpriteFromURL` treats like a failed
// download.
Sprite DecodeOrNothing(const Bytes& bytes) {
  try {
    return Sprite::Of(Texture::FromBitmap(DecodeBitmap(bytes, kMaxPictureSide)));
  } catch (const std::runtime_error&) {
    return {};
  }
}

}  // namespace

// The address is taken by value because the routine goes on after its caller has returned, when a
// reference could dangle.
Routine SyncUtilities::SyncUtilitiesHandler::GetSpriteFromURL(std::string url, SpriteGetter onComplete, Action onFail) {
  if (_spriteCache.contains(url)) {
    // `contains` is asked first because `[]` would insert an empty entry for an erased address,
    // and the wait would never end.
    co_await Until([&] { return !_spriteCache.contains(url) || _spriteCache[url]; });
  } else if (IsWebAddress(url) && platform::Device::IsReachable()) {
    // Set before the first wait, so that a request made meanwhile joins this download.
    _spriteCache[url] = {};
    const HttpRequest request =
        Http::Send({.url = url, .stallInterval = NetIntervalTime, .maxBodySize = kMaxPictureSize});
    const HttpResponse response = co_await request;
    if (response.IsSuccess()) {
      Background decode([bytes = response.body] { return DecodeOrNothing(bytes); });
      const Sprite sprite = co_await decode;
      _spriteCache[url] = sprite;
    }
    // Erasing the mark also wakes the routines waiting above, which then report failure.
    if (!_spriteCache[url]) _spriteCache.erase(url);
  }
  _spriteCache.contains(url) ? Call(onComplete, _spriteCache[url]) : Call(onFail);
}

void SyncUtilities::Init() {
  _handler = Scenes::Survivors()->AddChild("SyncUtilitiesHandler")->Add<SyncUtilitiesHandler>();
}

Sprite SyncUtilities::DefaultSprite() {
  static const Sprite blank = Sprite::Of(Texture::FromBitmap(Bitmap::Blank(1, 1)));
  return blank;
}

std::string SyncUtilities::FlagUrl(platform::Country country) {
  return fmt::format("{}/flags/{}.png", platform::Settings::Current().hosts.flags, ToLower(CodeOfCountry(country)));
}

TaskHandle SyncUtilities::GetAvatarSprite(const std::string& avatarUrl, SpriteGetter spriteGetter) {
  // The getter is called on failure too, so callers need no error path.
  const auto onFail = [spriteGetter] { Call(spriteGetter, DefaultSprite()); };
  return _handler->StartRoutine(_handler->GetSpriteFromURL(avatarUrl, spriteGetter, onFail));
}

TaskHandle SyncUtilities::GetCountryFlagSprite(platform::Country country, SpriteGetter spriteGetter) {
  return GetAvatarSprite(FlagUrl(country), std::move(spriteGetter));
}

}  // namespace pelmora
