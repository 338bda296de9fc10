#include "SoundArt.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

extern char** environ;

namespace fs = std::filesystem;

namespace assetgen {

namespace {

// Pinyin with tone digits, read by espeak-ng's cmn-latn-pinyin voice.
struct VoiceLine {
    std::string file;  // without the _boy / _girl suffix and extension
    std::string pinyin;
};

std::vector<VoiceLine> voiceLines() {
    static const char* const NUMBERS[9] = {"yi1", "er4", "san1", "si4", "wu3", "liu4", "qi1", "ba1", "jiu3"};
    // Suit words in the sound names, with the word spoken after the number.
    static const std::pair<const char*, const char*> SUITS[3] = {{"wan", "wan4"}, {"tiao", "tiao2"}, {"tong", "tong3"}};
    // Honours by tile code modulo 10: East, South, West, North, red, green, white.
    static const char* const HONOURS[7] = {"dong1 feng1", "nan2 feng1", "xi1 feng1", "bei3 feng1",
                                           "hong2 zhong1", "fa1 cai2", "bai2 ban3"};
    std::vector<VoiceLine> lines;
    for (const auto& [suit, word] : SUITS)
        for (int n = 1; n <= 9; ++n) lines.push_back({std::string(suit) + "_" + std::to_string(n), std::string(NUMBERS[n - 1]) + " " + word});
    for (int n = 0; n < 7; ++n) lines.push_back({"zi_" + std::to_string(n), HONOURS[n]});
    lines.push_back({"chi", "chi1"});
    lines.push_back({"peng", "peng4"});
    lines.push_back({"gang", "gang4"});
    lines.push_back({"hu", "hu2"});
    lines.push_back({"buhua", "bu3 hua1"});
    return lines;
}

struct Voice {
    const char* suffix;
    const char* espeakVoice;
    const char* pitch;
};
const Voice VOICES[2] = {{"_boy", "cmn-latn-pinyin+m3", "40"}, {"_girl", "cmn-latn-pinyin+f3", "60"}};

// Effects: sox arguments after "-n <output>".
struct Effect {
    const char* file;
    std::vector<std::string> synth;
};
const Effect EFFECTS[] = {
    // Dice tumbling in a bowl: amplitude-chopped noise, fading out.
    {"dice.wav", {"synth", "0.7", "brownnoise", "tremolo", "17", "95", "highpass", "700", "fade", "q", "0.01", "0.7", "0.3"}},
    // A tile picked up: a short bright tick.
    {"push.wav", {"synth", "0.05", "pluck", "1900", "fade", "q", "0.002", "0.05", "0.04"}},
    // A tile knocked down on the table: a low wooden thud.
    {"da.wav", {"synth", "0.14", "pinknoise", "band", "650", "260", "fade", "q", "0.001", "0.14", "0.12"}},
};

// The drawn-hand word, in the male voice only and named without a voice suffix.
const VoiceLine HUANGPAI{"huangpai", "huang1 pai2"};

void run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot run " + args[0] + " (is it installed?)");
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) throw std::runtime_error("cannot wait for " + args[0]);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(args[0] + " failed for " + args.back());
}

fs::path scratchFolder() { return fs::temp_directory_path() / ("assetgen-" + std::to_string(getpid())); }

// A scratch file name unique within this run.
fs::path scratch(const std::string& name) {
    static std::atomic<int> counter{0};
    fs::path dir = scratchFolder();
    fs::create_directories(dir);
    return dir / (std::to_string(counter++) + "-" + name);
}

std::vector<unsigned char> readAndRemove(const fs::path& path) {
    std::vector<unsigned char> bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    fs::remove(path);
    if (bytes.size() < 1000) throw std::runtime_error("sound came out empty: " + path.string());
    return bytes;
}

// sox options shared by every output: repeatable noise, no dither, 22 kHz
// 16-bit mono.
const std::vector<std::string> SOX_HEAD = {"sox", "-R", "-D"};
const std::vector<std::string> SOX_FORMAT = {"-r", "22050", "-c", "1", "-b", "16"};

void speak(AssetSink& sink, const std::string& pinyin, const Voice& voice, const std::string& fileName) {
    fs::path raw = scratch("raw-" + fileName), out = scratch(fileName);
    run({"espeak-ng", "-v", voice.espeakVoice, "-p", voice.pitch, "-s", "150", "-w", raw.string(), pinyin});
    std::vector<std::string> sox = SOX_HEAD;
    sox.push_back(raw.string());
    sox.insert(sox.end(), SOX_FORMAT.begin(), SOX_FORMAT.end());
    sox.push_back(out.string());
    // Trim the silence at both ends, then normalise to -1 dBFS.
    for (const char* e : {"silence", "1", "0.02", "0.5%", "reverse", "silence", "1", "0.02", "0.5%", "reverse", "norm", "-1"})
        sox.push_back(e);
    run(sox);
    fs::remove(raw);
    sink.file(fileName, readAndRemove(out));
}

void synthesise(AssetSink& sink, const Effect& effect) {
    fs::path out = scratch(effect.file);
    std::vector<std::string> sox = SOX_HEAD;
    sox.push_back("-n");
    sox.insert(sox.end(), SOX_FORMAT.begin(), SOX_FORMAT.end());
    sox.push_back(out.string());
    sox.insert(sox.end(), effect.synth.begin(), effect.synth.end());
    sox.push_back("norm");
    sox.push_back("-2");
    run(sox);
    sink.file(effect.file, readAndRemove(out));
}

}  // namespace

void addSoundJobs(JobList& jobs) {
    for (const VoiceLine& line : voiceLines())
        for (const Voice& voice : VOICES) {
            std::string fileName = line.file + voice.suffix + ".wav";
            jobs.push_back({"voice " + fileName, [line, &voice, fileName](AssetSink& sink) { speak(sink, line.pinyin, voice, fileName); }});
        }
    jobs.push_back({"voice huangpai.wav", [](AssetSink& sink) { speak(sink, HUANGPAI.pinyin, VOICES[0], "huangpai.wav"); }});
    for (const Effect& effect : EFFECTS)
        jobs.push_back({std::string("effect ") + effect.file, [&effect](AssetSink& sink) { synthesise(sink, effect); }});
}

void removeSoundScratch() {
    std::error_code ignored;
    fs::remove_all(scratchFolder(), ignored);
}

}  // namespace assetgen
