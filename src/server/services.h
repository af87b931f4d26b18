#pragma once

// The services, a file each. A new one is declared here and listed in local_services.cpp.

#include "server/http_server.h"
#include "server/local_services.h"

namespace server {

/// GET /remote-config: the data folder's `remote_config.json`, read afresh each time.
void AddRemoteConfig(HttpServer& http, const Options& options);
/// GET /geolocation.
void AddGeolocation(HttpServer& http, const Options& options);
/// POST /backend/<call>: accounts, cloud saves and leaderboards, as docs/backend.md describes.
void AddBackend(HttpServer& http, const Options& options);
/// POST /<kind>-log: the publisher's data warehouse, which keeps the envelopes in `warehouse.jsonl`.
void AddWarehouse(HttpServer& http, const Options& options);
/// The publisher's A/B gateway, which answers with the data folder's `ab_testing.json`, read afresh each time.
void AddAbGateway(HttpServer& http, const Options& options);
/// GET /<resource id>, and the avatars and flags.
void AddFiles(HttpServer& http, const Options& options);

}  // namespace server
