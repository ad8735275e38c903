/*
 * Checks, unpacks and merges downloaded ZIP archives, and holds the file and address helpers that
 * go with that work. unpackArchive moves the archive's current-entry cursor from entry to entry,
 * passes each name through isSafeEntryName, then makes a folder or copies the data through
 * copyEntry into a partial file that is renamed into place. moveFilesInto can afterwards carry an
 * unpacked tree over an existing one. The functions share no changing state, and failure comes
 * back as a return value. Archive and file handles sit in unique_ptr types, so an early return
 * closes them.
 */
#include "controller/online/OnlineArchive.h"

#include <openssl/evp.h>
#include <unzip.h>

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace online {
namespace {

constexpr size_t kCopyChunk = 8192;
constexpr mode_t kFolderMode = 0755;
constexpr char kPartialSuffix[] = ".part";

// unique_ptr does not run its deleter on null, so a failed open reaches neither unzClose nor
// fclose.
struct ArchiveCloser {
    void operator()(void* archive) const { unzClose(archive); }
};
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using ArchiveHandle = std::unique_ptr<void, ArchiveCloser>;
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Returning false lets a caller store the reason and leave in one statement; the reason is dropped
// when the caller passed no place for it.
bool fail(std::string* error, std::string reason)
{
    if (error)
        *error = std::move(reason);
    return false;
}

bool isFolder(const std::string& path)
{
    // The error_code overload does not throw for a failed lookup: a missing or unreadable path
    // simply reads as no folder.
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

/// The folder part of an entry name, without its trailing "/"; empty for a name at the top.
std::string_view parentOf(std::string_view name)
{
    const size_t slash = name.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : name.substr(0, slash);
}

/// Copies the archive's current entry, already opened, into the file.
bool copyEntry(void* archive, std::FILE* file)
{
    std::array<char, kCopyChunk> buffer{};
    for (;;) {
        // A positive result is the number of bytes read, 0 is the end of the entry, and a negative
        // value is an error code.
        const int read = unzReadCurrentFile(archive, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (read < 0)
            return false;
        if (read == 0)
            return true;
        // A short write, as on a full disk, counts as failure.
        if (std::fwrite(buffer.data(), 1, static_cast<size_t>(read), file) != static_cast<size_t>(read))
            return false;
    }
}

} // namespace

bool isSafeEntryName(std::string_view name)
{
    if (name.empty() || name.front() == '/' || name.front() == '\\')
        return false;
    size_t start = 0;
    // Walks the parts between separators, "/" and "\" alike. "a/../b" gives "a", then "..", and is
    // refused; "a..b/c" passes because only a whole part is compared. For "dir/" start becomes 4,
    // the size of the name: substr still accepts that and gives an empty last part.
    while (start <= name.size()) {
        const size_t end = name.find_first_of("/\\", start);
        const std::string_view part = name.substr(start, end == std::string_view::npos ? name.npos : end - start);
        if (part == "..")
            return false;
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return true;
}

bool createFolder(const std::string& path)
{
    if (::mkdir(path.c_str(), kFolderMode) == 0)
        return true;
    // EEXIST is also what mkdir reports when a plain file has the name, so the path must prove to
    // be a folder.
    return errno == EEXIST && isFolder(path);
}

bool unpackArchive(const std::string& archive, const std::string& target, const std::string& alsoPresent,
                   std::string* error)
{
    ArchiveHandle zip(unzOpen64(archive.c_str()));
    if (!zip)
        return fail(error, archive + ": not an archive");
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(zip.get(), &global) != UNZ_OK)
        return fail(error, archive + ": cannot read the entry count");
    for (ZPOS64_T index = 0; index < global.number_entry; ++index) {
        // unzOpen64 leaves the cursor on the first entry, so index 0 must not advance or that
        // entry would be skipped.
        if (index > 0 && unzGoToNextFile(zip.get()) != UNZ_OK)
            return fail(error, archive + ": cannot move to the next entry");
        std::array<char, kMostEntryNameBytes + 1> nameBuffer{};
        unz_file_info64 info{};
        // size_filename is the full length recorded in the archive, even when the name did not fit
        // the buffer. A longer name is refused here, before that length is used to build the
        // string.
        if (unzGetCurrentFileInfo64(zip.get(), &info, nameBuffer.data(), nameBuffer.size(), nullptr, 0, nullptr, 0) !=
                UNZ_OK ||
            info.size_filename > kMostEntryNameBytes)
            return fail(error, archive + ": cannot read an entry's name");
        const std::string name(nameBuffer.data(), info.size_filename);
        if (!isSafeEntryName(name))
            return fail(error, archive + ": refused the entry \"" + name + "\", which leaves its folder");
        const std::string path = target + name;
        // back() needs a non-empty name, which isSafeEntryName has just ensured.
        if (name.back() == '/') {
            if (!createFolder(path))
                return fail(error, path + ": cannot create the folder");
            continue;
        }
        // With target "data_update/", alsoPresent "data/" and the entry "ui/a.png", the parent is
        // "ui". If "data_update/ui" is missing but "data/ui" exists, the folder is made in the
        // target; if both are missing, the unpack fails.
        const std::string_view parent = parentOf(name);
        if (!parent.empty() && !isFolder(target + std::string(parent))) {
            // A folder that the final place has already counts as there.
            if (alsoPresent.empty() || !isFolder(alsoPresent + std::string(parent)))
                return fail(error, path + ": its folder is missing");
            std::error_code ec;
            std::filesystem::create_directories(target + std::string(parent), ec);
            if (ec)
                return fail(error, path + ": cannot create its folder");
        }
        if (unzOpenCurrentFile(zip.get()) != UNZ_OK)
            return fail(error, archive + ": cannot open the entry \"" + name + "\"");
        // Written beside its place and renamed into it whole: a stopped or failed unpack never leaves a cut-off
        // file where a good one was.
        const std::string partial = path + kPartialSuffix;
        FileHandle file(std::fopen(partial.c_str(), "w+"));
        const bool copied = file && copyEntry(zip.get(), file.get());
        // release() takes the file from its handle so that it is not closed twice. The result of
        // fclose counts because buffered bytes may not be written until then.
        const bool closed = file && std::fclose(file.release()) == 0;
        unzCloseCurrentFile(zip.get());
        if (!copied || !closed || std::rename(partial.c_str(), path.c_str()) != 0) {
            std::remove(partial.c_str());
            return fail(error, path + ": cannot write the entry");
        }
    }
    return true;
}

bool moveFilesInto(const std::string& from, const std::string& to)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!isFolder(from))
        return false;
    // The iterator yields a folder before its contents, so creating one level at a time is enough.
    // An error in reading the tree ends the loop and turns the final result false.
    for (fs::recursive_directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path relative = it->path().lexically_relative(from);
        const fs::path destination = fs::path(to) / relative;
        if (it->is_directory(ec)) {
            if (!isFolder(destination) && !createFolder(destination.string()))
                return false;
            continue;
        }
        // Replaces a file of the same name, but cannot cross file systems, so both trees must lie
        // on the same one.
        fs::rename(it->path(), destination, ec);
        if (ec)
            return false;
    }
    return !ec;
}

void delete_folder_tree(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // A missing folder sets ec at once and the loop does not run. increment() sets ec anew, so a
    // file that could not be removed does not end the walk.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_directory(ec))
            fs::remove(it->path(), ec);
    }
}

std::string fileMd5Hex(const std::string& path)
{
    FileHandle file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return {};
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1)
        return {};
    std::array<char, kCopyChunk> buffer{};
    size_t read = 0;
    // fread gives 0 both at the end of the file and on an error; ferror below tells them apart, so
    // a partly read file yields no digest.
    while ((read = std::fread(buffer.data(), 1, buffer.size(), file.get())) > 0)
        EVP_DigestUpdate(context.get(), buffer.data(), read);
    if (std::ferror(file.get()))
        return {};
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned length = 0;
    EVP_DigestFinal_ex(context.get(), digest.data(), &length);
    static constexpr std::string_view kHex = "0123456789abcdef";
    std::string text;
    // The high four bits come first: the byte 0x3f becomes "3f".
    for (unsigned i = 0; i < length; ++i) {
        text.push_back(kHex[digest[i] >> 4]);
        text.push_back(kHex[digest[i] & 0xF]);
    }
    return text;
}

bool isWebUrl(std::string_view url)
{
    // The comparison is case-sensitive, so a scheme in capitals is refused.
    return url.starts_with("http://") || url.starts_with("https://");
}

} // namespace online
