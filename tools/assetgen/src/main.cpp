// assetgen: writes the game's resource folder (images, fonts, sounds), or a
// contact sheet of an existing folder for review.
//
//   assetgen --out DIR --key HEX32 --tileset SVGZ --cjk-font TTC
//            [--fallback-font TTC] [--stamp FILE] [--jobs N]
//   assetgen --contact-sheet PNG --from DIR --key HEX32 [--only TEXT]
//   assetgen --icons DIR --name NAME        (the desktop icon, hicolor sizes)
#include "AssetSink.h"
#include "ContactSheet.h"
#include "FontFiles.h"
#include "IconArt.h"
#include "MenuArt.h"
#include "SoundArt.h"
#include "TableArt.h"
#include "TileArt.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace {

using Options = std::map<std::string, std::string>;

// Words are read in pairs, a "--name" and its value, so "--jobs 4" is stored as options["jobs"] =
// "4". The value is taken as it stands, even when it starts with "--", and a repeated name keeps
// its last value.
Options parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // A name at the very end, with no value after it, is refused here too, so the argv[++i]
        // below stays inside the array.
        if (arg.rfind("--", 0) != 0 || i + 1 >= argc) throw std::invalid_argument("unexpected argument: " + arg);
        options[arg.substr(2)] = argv[++i];
    }
    return options;
}

// An empty value counts as missing. The exception ends in main, which prints it and returns 1.
std::string required(const Options& options, const std::string& name) {
    auto it = options.find(name);
    if (it == options.end() || it->second.empty()) throw std::invalid_argument("missing --" + name);
    return it->second;
}

// An absent option and an empty one look the same to the caller, which tests the result with
// empty().
std::string optional(const Options& options, const std::string& name) {
    auto it = options.find(name);
    return it == options.end() ? std::string() : it->second;
}

// Runs the jobs on a few threads; the first failure is reported after all
// threads have stopped.
void runJobs(const assetgen::JobList& jobs, assetgen::AssetSink& sink, unsigned threads) {
    // The index of the next job to hand out, shared by the threads. The atomic increment gives
    // each index to one thread only.
    std::atomic<std::size_t> next{0};
    std::mutex errorMutex;
    std::string firstError;
    auto worker = [&] {
        for (std::size_t i; (i = next++) < jobs.size();) {
            try {
                jobs[i].run(sink);
            } catch (const std::exception& e) {
                // Exceptions are caught inside the worker because one that left a thread function
                // would end the program. The lock is needed as several jobs may fail at once.
                std::lock_guard<std::mutex> lock(errorMutex);
                if (firstError.empty()) firstError = jobs[i].label + ": " + e.what();
                // Moves the index past the end so that no new job starts; jobs already running in
                // other threads still finish.
                next = jobs.size();
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
    // After the joins no worker is left, so firstError can be read without the lock.
    for (auto& thread : pool) thread.join();
    if (!firstError.empty()) throw std::runtime_error(firstError);
}

// The order matters: a failing job makes runJobs throw, which skips the clean-up calls and the
// stamp, so a stamp is written only after every job has succeeded.
int generate(const Options& options) {
    auto start = std::chrono::steady_clock::now();
    assetgen::AssetSink sink(required(options, "out"), assetgen::parseKeyHex(required(options, "key")));

    assetgen::JobList jobs;
    // The slow voices first, so that they overlap everything else.
    assetgen::addSoundJobs(jobs);
    assetgen::addTileJobs(jobs, required(options, "tileset"));
    assetgen::addTableArtJobs(jobs);
    assetgen::addMenuArtJobs(jobs);
    assetgen::addFontJobs(jobs, required(options, "cjk-font"), optional(options, "fallback-font"));

    // hardware_concurrency may return 0 when the count is unknown. The bounds turn 0 into 2, keep
    // 8 and cut 64 to 16.
    unsigned threads = std::max(2u, std::min(16u, std::thread::hardware_concurrency()));
    std::string jobCount = optional(options, "jobs");
    // An explicit count replaces the computed one, with a lower bound of 1 and no upper bound.
    if (!jobCount.empty()) threads = unsigned(std::max(1, std::stoi(jobCount)));
    // Fontconfig is initialised here, before the worker threads exist.
    FcInit();
    runJobs(jobs, sink, threads);
    assetgen::removeSoundScratch();
    sink.removeStale();

    std::string stamp = optional(options, "stamp");
    if (!stamp.empty()) std::ofstream(stamp, std::ios::trunc) << sink.written() << " files\n";
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("assetgen: %zu files in %s (%zu changed) in %.1f s\n", sink.written(), sink.folder().c_str(),
                sink.changed(), seconds);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        Options options = parseOptions(argc, argv);
        // Icons are checked first and win when both modes are given. The check is for presence
        // only; required then refuses an empty value.
        if (options.count("icons")) {
            FcInit();
            int n = assetgen::writeIcons(required(options, "icons"), required(options, "name"));
            std::printf("assetgen: %d icon sizes in %s\n", n, options["icons"].c_str());
            return 0;
        }
        if (options.count("contact-sheet")) {
            return assetgen::writeContactSheet(required(options, "contact-sheet"), required(options, "from"),
                                               assetgen::parseKeyHex(required(options, "key")), optional(options, "only"));
        }
        return generate(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
}
