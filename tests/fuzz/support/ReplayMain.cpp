// The fuzzers' driver in the test build: it replays every input of the corpus folders through the fuzzer's entry
// point, then a fixed number of seeded mutations of them, so that a test run makes a short round that is the same on
// every machine. A failure prints the seed and the input's number, and keeps the input in a file, so that
// `replay_<name> --seed S --only N CORPUS` runs it again alone.
//
//   replay_<name> [--runs N] [--seed S] [--only N] [--dict FILE] CORPUS...
//
// The seed is 1 unless --seed or RV_FUZZ_SEED names another.
#include <sanitizer/common_interface_defs.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

/// The longest input a mutation makes: the fuzzers' own default.
constexpr size_t kMostInputBytes = 4096;

struct Current {
    uint64_t seed = 1;
    long index = -1;
    std::string input;
};
Current g_current;

void saveCurrent()
{
    // The sanitizers' report ends in an abort of its own: the input is kept once.
    static bool saved = false;
    if (std::exchange(saved, true)) {
        return;
    }
    const std::string path = "fuzz-failure-" + std::to_string(g_current.seed) + "-" + std::to_string(g_current.index);
    std::ofstream(path, std::ios::binary) << g_current.input;
    std::fprintf(stderr,
                 "replay: input %ld of seed %llu failed; its bytes are in %s; run again with --seed %llu --only %ld\n",
                 g_current.index, static_cast<unsigned long long>(g_current.seed), path.c_str(),
                 static_cast<unsigned long long>(g_current.seed), g_current.index);
}

/// A broken property aborts; the input is kept before the process ends as it would have.
void onAbort(int signal)
{
    saveCurrent();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void onTerminate()
{
    std::fprintf(stderr, "replay: an exception escaped the entry point\n");
    saveCurrent();
    std::abort();
}

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The tokens of a libFuzzer dictionary: one quoted text a line, with \xNN and \\ escapes.
std::vector<std::string> readDictionary(const std::string& path)
{
    std::vector<std::string> tokens;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const size_t open = line.find('"');
        const size_t close = line.rfind('"');
        if (line.empty() || line[0] == '#' || open == std::string::npos || close <= open) {
            continue;
        }
        std::string token;
        for (size_t i = open + 1; i < close; ++i) {
            if (line[i] == '\\' && i + 1 < close) {
                if (line[i + 1] == 'x' && i + 3 < close) {
                    token.push_back(static_cast<char>(std::stoi(line.substr(i + 2, 2), nullptr, 16)));
                    i += 3;
                } else {
                    token.push_back(line[++i]);
                }
            } else {
                token.push_back(line[i]);
            }
        }
        tokens.push_back(token);
    }
    return tokens;
}

/// One to four of libFuzzer's simpler mutations: flip, set, insert, erase, copy, splice and dictionary tokens.
std::string mutate(std::string input, const std::vector<std::string>& corpus, const std::vector<std::string>& tokens,
                   std::mt19937_64& random)
{
    static constexpr uint8_t kInteresting[] = {0, 1, 0x7F, 0x80, 0xFF, '<', '>', '"', '%', '=', '\n', '/'};
    auto below = [&](size_t n) { return n == 0 ? size_t{0} : static_cast<size_t>(random() % n); };
    const int count = 1 + static_cast<int>(below(4));
    for (int step = 0; step < count; ++step) {
        switch (below(tokens.empty() ? 7 : 8)) {
        case 0:
            if (!input.empty()) {
                input[below(input.size())] ^= static_cast<char>(1U << below(8));
            }
            break;
        case 1:
            if (!input.empty()) {
                input[below(input.size())] = static_cast<char>(kInteresting[below(std::size(kInteresting))]);
            }
            break;
        case 2: {
            std::string bytes(1 + below(8), '\0');
            for (char& c : bytes) {
                c = static_cast<char>(random());
            }
            input.insert(below(input.size() + 1), bytes);
            break;
        }
        case 3:
            if (!input.empty()) {
                const size_t at = below(input.size());
                input.erase(at, 1 + below(std::min<size_t>(input.size() - at, 16)));
            }
            break;
        case 4:
            if (!input.empty()) {
                const size_t from = below(input.size());
                const std::string part = input.substr(from, 1 + below(std::min<size_t>(input.size() - from, 32)));
                input.insert(below(input.size() + 1), part);
            }
            break;
        case 5: {
            const std::string& other = corpus[below(corpus.size())];
            if (!other.empty()) {
                const size_t from = below(other.size());
                input = input.substr(0, below(input.size() + 1)) + other.substr(from);
            }
            break;
        }
        case 6:
            if (input.size() > 1) {
                input.resize(below(input.size()));
            }
            break;
        default:
            input.insert(below(input.size() + 1), tokens[below(tokens.size())]);
            break;
        }
    }
    if (input.size() > kMostInputBytes) {
        input.resize(kMostInputBytes);
    }
    return input;
}

void run(long index, const std::string& input)
{
    g_current.index = index;
    g_current.input = input;
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

} // namespace

int main(int argc, char** argv)
{
    long runs = 0;
    long only = -1;
    std::string dictionary;
    std::vector<std::filesystem::path> folders;
    if (const char* seed = std::getenv("RV_FUZZ_SEED")) {
        g_current.seed = std::strtoull(seed, nullptr, 10);
    }
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc) {
            runs = std::strtol(argv[++i], nullptr, 10);
        } else if (arg == "--seed" && i + 1 < argc) {
            g_current.seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--only" && i + 1 < argc) {
            only = std::strtol(argv[++i], nullptr, 10);
        } else if (arg == "--dict" && i + 1 < argc) {
            dictionary = argv[++i];
        } else {
            folders.emplace_back(arg);
        }
    }
    if (LLVMFuzzerInitialize) {
        LLVMFuzzerInitialize(&argc, &argv);
    }

    std::vector<std::filesystem::path> files;
    for (const auto& folder : folders) {
        if (std::filesystem::is_regular_file(folder)) {
            files.push_back(folder);
            continue;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<std::string> corpus;
    for (const auto& file : files) {
        corpus.push_back(readFile(file));
    }
    if (corpus.empty()) {
        corpus.emplace_back();
    }
    const std::vector<std::string> tokens =
        dictionary.empty() ? std::vector<std::string>{} : readDictionary(dictionary);

    std::set_terminate(onTerminate);
    std::signal(SIGABRT, onAbort);
    __sanitizer_set_death_callback(saveCurrent);
    std::printf("replay: seed %llu, %zu corpus inputs, %ld mutations\n",
                static_cast<unsigned long long>(g_current.seed), corpus.size(), runs);
    std::fflush(stdout);

    // Input i < corpus size is corpus input i; after it come the mutations, each from the same stream of numbers.
    const long total = static_cast<long>(corpus.size()) + runs;
    std::mt19937_64 random(g_current.seed);
    for (long i = 0; i < total; ++i) {
        const bool isCorpus = i < static_cast<long>(corpus.size());
        const std::string input = isCorpus ? corpus[static_cast<size_t>(i)]
                                           : mutate(corpus[random() % corpus.size()], corpus, tokens, random);
        if (only < 0 || only == i) {
            run(i, input);
        }
    }
    std::printf("replay: %ld inputs, no failure\n", only < 0 ? total : 1L);
    return 0;
}
