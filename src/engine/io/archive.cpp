#include "engine/io/archive.h"

#include <archive.h>
#include <archive_entry.h>
#include <fmt/core.h>
#include <zlib.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace engine {
namespace fs = std::filesystem;
namespace {

using Archive = std::unique_ptr<archive, int (*)(archive*)>;

constexpr std::string_view kGzipStart = "\x1f\x8b";
constexpr std::size_t kChunkSize = 1 << 16;
/// Room for an entry's headers and padding.
constexpr std::size_t kEntryOverhead = 2048;

[[noreturn]] void Fail(std::string_view reason) { throw std::runtime_error(fmt::format("bad archive: {}", reason)); }

void Check(const Archive& handle, la_ssize_t code) {
  if (code >= ARCHIVE_OK || code == ARCHIVE_WARN) return;
  const char* reason = archive_error_string(handle.get());
  Fail(reason ? reason : "damaged");
}

/// Done with zlib because libarchive's gzip filter ignores the checksum, and so lets damaged data through.
Bytes Gunzip(std::string_view packed, std::size_t maxSize) {
  constexpr int kGzipWindow = 16 + MAX_WBITS;
  z_stream stream{};
  if (inflateInit2(&stream, kGzipWindow) != Z_OK) throw std::bad_alloc();
  const std::unique_ptr<z_stream, int (*)(z_stream*)> end(&stream, inflateEnd);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  stream.avail_in = static_cast<uInt>(packed.size());

  Bytes plain;
  for (int code = Z_OK; code != Z_STREAM_END;) {
    if (plain.size() > maxSize) Fail("too large");
    plain.resize(plain.size() + kChunkSize);
    stream.next_out = reinterpret_cast<Bytef*>(plain.data() + plain.size() - kChunkSize);
    stream.avail_out = kChunkSize;
    code = inflate(&stream, Z_NO_FLUSH);
    if (code != Z_OK && code != Z_STREAM_END) Fail(stream.msg ? stream.msg : "cut short");
    plain.resize(plain.size() - stream.avail_out);
  }
  return plain;
}

std::string SafeName(const char* name) {
  const fs::path path(name ? name : "");
  if (path.empty() || path.is_absolute() || std::find(path.begin(), path.end(), "..") != path.end()) {
    Fail(fmt::format("\"{}\" would land outside its folder", path.string()));
  }
  return path.lexically_normal().generic_string();
}

}  // namespace

Bytes PackArchive(const std::vector<ArchiveEntry>& entries, Compression compression) {
  Bytes packed;
  const Archive writer(archive_write_new(), archive_write_free);
  Check(writer, archive_write_set_format_gnutar(writer.get()));
  if (compression == Compression::Gzip) {
    Check(writer, archive_write_add_filter_gzip(writer.get()));
    Check(writer, archive_write_set_filter_option(writer.get(), "gzip", "timestamp", nullptr));
  }
  archive_write_set_bytes_in_last_block(writer.get(), 1);
  const auto append = [](archive*, void* to, const void* data, std::size_t size) {
    static_cast<Bytes*>(to)->append(static_cast<const char*>(data), size);
    return static_cast<la_ssize_t>(size);
  };
  Check(writer, archive_write_open(writer.get(), &packed, nullptr, append, nullptr));

  for (const ArchiveEntry& entry : entries) {
    const std::unique_ptr<archive_entry, void (*)(archive_entry*)> header(archive_entry_new(), archive_entry_free);
    archive_entry_set_pathname(header.get(), entry.name.c_str());
    archive_entry_set_mode(header.get(), entry.name.ends_with('/') ? AE_IFDIR | 0755 : AE_IFREG | 0644);
    archive_entry_set_size(header.get(), static_cast<la_int64_t>(entry.contents.size()));
    Check(writer, archive_write_header(writer.get(), header.get()));
    Check(writer, archive_write_data(writer.get(), entry.contents.data(), entry.contents.size()));
  }
  Check(writer, archive_write_close(writer.get()));
  return packed;
}

std::vector<ArchiveEntry> UnpackArchive(std::string_view tar, const ArchiveLimits& limits) {
  Bytes plain;
  if (tar.starts_with(kGzipStart)) tar = plain = Gunzip(tar, limits.maxTotalSize + limits.maxEntries * kEntryOverhead);

  const Archive reader(archive_read_new(), archive_read_free);
  archive_read_support_format_tar(reader.get());
  Check(reader, archive_read_open_memory(reader.get(), tar.data(), tar.size()));

  std::vector<ArchiveEntry> entries;
  std::size_t room = limits.maxTotalSize;
  archive_entry* header = nullptr;
  for (int code; (code = archive_read_next_header(reader.get(), &header)) != ARCHIVE_EOF;) {
    Check(reader, code);
    std::string name = SafeName(archive_entry_pathname(header));
    if (archive_entry_filetype(header) == AE_IFDIR) continue;
    if (archive_entry_filetype(header) != AE_IFREG || archive_entry_hardlink(header)) Fail(name + " is not a file");
    const auto size = static_cast<std::size_t>(archive_entry_size(header));
    if (size > room || entries.size() >= limits.maxEntries) Fail("too large");
    room -= size;

    Bytes contents(size, '\0');
    const la_ssize_t count = archive_read_data(reader.get(), contents.data(), size);
    Check(reader, count);
    if (static_cast<std::size_t>(count) != size) Fail("cut short");
    entries.push_back({std::move(name), std::move(contents)});
  }
  return entries;
}

void ExtractArchive(const fs::path& file, const fs::path& folder, const ArchiveLimits& limits) {
  std::vector<ArchiveEntry> entries = UnpackArchive(ReadFile(file, limits.maxTotalSize), limits);
  for (const ArchiveEntry& entry : entries) {
    for (fs::path part = fs::path(entry.name).parent_path(); !part.empty(); part = part.parent_path()) {
      if (fs::is_symlink(folder / part)) Fail(entry.name + " would be written through a link");
    }
  }
  fs::create_directories(folder);
  if (!entries.empty()) std::ranges::rotate(entries, entries.begin() + 1);
  for (const ArchiveEntry& entry : entries) WriteFile(folder / entry.name, entry.contents);
}

}  // namespace engine
