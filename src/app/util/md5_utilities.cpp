/*
 * Hashes bytes, or a file read whole into memory, into hexadecimal text. The asynchronous forms
 * run the same functions on a worker thread, and their result or exception comes back through a
 * future.
 */
#include "app/util/md5_utilities.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <array>

#include "app/sub_thread_controller.h"
#include "engine/io/files.h"

namespace pelmora {

MD5Utilities::Pending::Pending(std::function<std::string()> work) {
  // A `packaged_task` cannot be copied, so the thread's action shares it through a pointer
  // instead.
  const auto task = std::make_shared<std::packaged_task<std::string()>>(std::move(work));
  digest_ = task->get_future();
  worker_ = std::make_shared<Worker>(SubThreadController::RunOnSubThread([task] { (*task)(); }));
}

bool MD5Utilities::Pending::Poll() {
  // Between checks the answer is false even if the digest is ready.
  if (!untilCheck_.Poll()) return false;
  untilCheck_ = RealSeconds(kCheckPeriod);
  return digest_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::string MD5Utilities::CalculateMD5(const Bytes& buffer) {
  std::array<unsigned char, 16> digest;
  if (!EVP_Digest(buffer.data(), buffer.size(), digest.data(), nullptr, EVP_md5(), nullptr)) {
    throw std::runtime_error("MD5 is not available");
  }
  // Two digits per byte keep leading zeros: 10 becomes "0a".
  return fmt::format("{:02x}", fmt::join(digest, ""));
}

std::string MD5Utilities::CalculateMD5(const std::filesystem::path& filePath) {
  return CalculateMD5(ReadFile(filePath));
}

MD5Utilities::Pending MD5Utilities::CalculateMD5Async(Bytes buffer) {
  return Pending([buffer = std::move(buffer)] { return CalculateMD5(buffer); });
}

MD5Utilities::Pending MD5Utilities::CalculateMD5Async(std::filesystem::path path) {
  return Pending([path = std::move(path)] { return CalculateMD5(path); });
}

}  // namespace pelmora
