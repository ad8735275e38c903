#include "sandbox/Archives.h"

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace sandbox {
namespace {

constexpr unsigned kFixedYear = 2024;

/// The archive's bytes as the writer makes them, with its position in them. The
/// archive never lies in a file: a process that ends while it makes one, killed
/// or not, leaves nothing behind.
struct MemoryArchive {
    std::string bytes;
    size_t position = 0;
    /// Set once a write could not be made; the writer then reports the step that
    /// made it as failed.
    bool failed = false;
};

MemoryArchive& archiveOf(voidpf stream)
{
    return *static_cast<MemoryArchive*>(stream);
}

voidpf ZCALLBACK openArchive(voidpf opaque, const void*, int)
{
    return opaque;
}

uLong ZCALLBACK readArchive(voidpf, voidpf stream, void* buffer, uLong size)
{
    MemoryArchive& archive = archiveOf(stream);
    const size_t count =
        std::min<size_t>(size, archive.bytes.size() - std::min(archive.position, archive.bytes.size()));
    if (count > 0) {
        std::memcpy(buffer, archive.bytes.data() + archive.position, count);
    }
    archive.position += count;
    return static_cast<uLong>(count);
}

uLong ZCALLBACK writeArchive(voidpf, voidpf stream, const void* buffer, uLong size)
{
    MemoryArchive& archive = archiveOf(stream);
    // No exception may cross the writer, which is C: a write that cannot grow the
    // archive is a failed write.
    try {
        if (archive.position > archive.bytes.size()) {
            archive.bytes.resize(archive.position);
        }
        const size_t over = std::min<size_t>(size, archive.bytes.size() - archive.position);
        archive.bytes.replace(archive.position, over, static_cast<const char*>(buffer), size);
    } catch (const std::exception&) {
        archive.failed = true;
        return 0;
    }
    archive.position += size;
    return size;
}

ZPOS64_T ZCALLBACK tellArchive(voidpf, voidpf stream)
{
    return archiveOf(stream).position;
}

long ZCALLBACK seekArchive(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    MemoryArchive& archive = archiveOf(stream);
    ZPOS64_T base = 0;
    switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET:
        break;
    case ZLIB_FILEFUNC_SEEK_CUR:
        base = archive.position;
        break;
    case ZLIB_FILEFUNC_SEEK_END:
        base = archive.bytes.size();
        break;
    default:
        return -1;
    }
    if (offset > std::numeric_limits<size_t>::max() - base) {
        return -1;
    }
    archive.position = static_cast<size_t>(base + offset);
    return 0;
}

int ZCALLBACK closeArchive(voidpf, voidpf)
{
    return 0;
}

int ZCALLBACK archiveError(voidpf, voidpf stream)
{
    return archiveOf(stream).failed ? 1 : 0;
}

} // namespace

std::string zipArchive(const std::vector<ArchiveEntry>& entries)
{
    MemoryArchive archive;
    zlib_filefunc64_def memory{openArchive, readArchive,  writeArchive, tellArchive,
                               seekArchive, closeArchive, archiveError, &archive};
    zipFile zip = zipOpen2_64("archive.zip", APPEND_STATUS_CREATE, nullptr, &memory);
    if (zip == nullptr) {
        throw std::runtime_error("cannot begin an archive");
    }
    // Every step is checked: an archive cut off by a failed write would otherwise
    // be served as whole.
    bool whole = true;
    for (const auto& [name, bytes] : entries) {
        zip_fileinfo info{};
        info.tmz_date.tm_year = kFixedYear;
        info.tmz_date.tm_mday = 1;
        whole = whole && zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                               Z_DEFAULT_COMPRESSION, 0) == ZIP_OK;
        if (whole && !bytes.empty()) {
            whole = zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK;
        }
        whole = whole && zipCloseFileInZip(zip) == ZIP_OK;
    }
    whole = zipClose(zip, nullptr) == ZIP_OK && whole && !archive.failed;
    if (!whole) {
        throw std::runtime_error("cannot make an archive whole");
    }
    return std::move(archive.bytes);
}

} // namespace sandbox
