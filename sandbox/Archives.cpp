#include "sandbox/Archives.h"

#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

namespace sandbox {
namespace {

constexpr unsigned kFixedYear = 2024;

} // namespace

std::string zipArchive(const std::vector<ArchiveEntry>& entries)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "rv-archive-XXXXXX").string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        throw std::runtime_error("cannot make a temporary archive");
    }
    ::close(fd);
    zipFile zip = zipOpen64(pattern.c_str(), APPEND_STATUS_CREATE);
    if (zip == nullptr) {
        std::filesystem::remove(pattern);
        throw std::runtime_error("cannot write a temporary archive");
    }
    // Every step is checked: an archive cut off by a full disk would otherwise be served as whole.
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
    whole = zipClose(zip, nullptr) == ZIP_OK && whole;
    std::ifstream in(pattern, std::ios::binary);
    std::string archive{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::error_code ec;
    whole = whole && !in.bad() && archive.size() == std::filesystem::file_size(pattern, ec) && !ec;
    std::filesystem::remove(pattern, ec);
    if (!whole) {
        throw std::runtime_error("cannot write a temporary archive whole");
    }
    return archive;
}

} // namespace sandbox
