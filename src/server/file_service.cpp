#include "server/services.h"

namespace server {
namespace {

/// No separator and no leading dot, so a name cannot leave its folder.
constexpr char kFileName[] = R"(([\w-][\w.-]*))";

struct Shelf {
  const char* prefix;
  const char* folder;
  const char* contentType;
};

constexpr Shelf kShelves[] = {
    {"/Live/ShareResource/Avatar/", "avatars", "image/png"},
    {"/flags/", "flags", "image/png"},
    {"/", "files", "application/octet-stream"},
};

}  // namespace

void AddFiles(HttpServer& http, const Options& options) {
  for (const Shelf& shelf : kShelves) {
    http.Get(std::string(shelf.prefix) + kFileName,
             [shelf, folder = options.contentDir / shelf.folder](const Request& request) {
               return Response::File(folder / request.captures[0], shelf.contentType);
             });
  }
}

}  // namespace server
