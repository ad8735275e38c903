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
    for (const auto& [name, bytes] : entries) {
        zip_fileinfo info{};
        info.tmz_date.tm_year = kFixedYear;
        info.tmz_date.tm_mday = 1;
        zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                              Z_DEFAULT_COMPRESSION, 0);
        if (!bytes.empty()) {
            zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size()));
        }
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
    std::ifstream in(pattern, std::ios::binary);
    std::string archive{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove(pattern);
    return archive;
}

} // namespace sandbox
