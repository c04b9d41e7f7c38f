// The site's own sound player against libgme. Headless Chromium opens the
// index pages of two real sites, the sample disk's and a generated disk's,
// and a page of the test's own has the player render every sound of them
// into samples (never to speakers), band-limited as the site plays it and,
// for contrast, with its steps put at whole samples the naive way. The
// samples come back through the DOM as base64 16-bit PCM and are held
// against libgme's render of the same VGM files: the same length, the same
// loop, and the same signal; and what Save as WAV makes in the page is the
// WAV file of those samples.
//
// The measure: how both sound, window by window. libgme's VGM output has
// a gain of its own, lags a few samples behind (its steps are centred
// later than they happen), and runs 0.05% fast (it rounds the ratio of the
// chip's clock to the sample rate to 16 bits: 807/65536 for 44100/3579545),
// so after a second its samples are 22 samples early and no sample-by-sample
// difference is fair. What a listener hears of a window of 93 ms is its
// magnitude spectrum, which neither a lag nor that drift changes. So each
// window of 4096 samples that holds sound is taken through a Hann window
// and an FFT on both sides; the bins from 43 Hz (above DC and the two
// high-pass filters, the player's and libgme's, that thin the bass alike)
// to 20 kHz are compared, the player's gain fitted by least squares over the
// whole sound, and the measure is the RMS of the difference over the RMS of
// libgme's. Aliasing puts energy where libgme has none (tones the chip
// never made between the harmonics) and keeps the treble that band-limiting
// softens, so it shows there. Beside it, the frequency the player makes
// strongest in each window must be one libgme makes nearly as strong: the
// note a listener hears.
//
// A sound passes at 0.12 at most; the sounds together at 0.08 on average.
// The band-limited player meets both; the naive render must fail both (most
// sounds over 0.12, the average over 0.08), or the measure shows nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

#include "sample/sample_disk.h"
#include "site/base64.h"
#include "site/gme_player.h"
#include "site/wav.h"
#include "tests/site/page_text.h"
#include "tests/site/random_disk.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint32_t le32(const std::string& bytes, size_t at)
{
    return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8 |
                                 static_cast<uint8_t>(bytes[at + 2]) << 16 |
                                 static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24);
}

std::vector<double> fromPcm(const std::vector<uint8_t>& bytes)
{
    std::vector<double> samples;
    for (size_t at = 0; at + 1 < bytes.size(); at += 2) {
        samples.push_back(static_cast<int16_t>(bytes[at] | bytes[at + 1] << 8));
    }
    return samples;
}

// A sound as the page rendered it.
struct Rendered {
    size_t frames = 0;
    size_t loopStart = 0;
    size_t loopEnd = 0;
    std::vector<double> bandLimited;
    std::vector<double> naive;
};

// The page's answer for one sound: "frames loopStart loopEnd" on the first
// line, then the two renders in base64, a line each.
Rendered renderedFrom(const std::string& dom, const std::string& id)
{
    Rendered rendered;
    const std::string start = "<pre id=\"" + id + "\">";
    const size_t at = dom.find(start);
    if (at == std::string::npos) {
        return rendered;
    }
    const size_t from = at + start.size();
    std::string text = dom.substr(from, dom.find("</pre>", from) - from);
    const size_t first = text.find('\n');
    const size_t second = text.find('\n', first + 1);
    std::sscanf(text.c_str(), "%zu %zu %zu", &rendered.frames, &rendered.loopStart, &rendered.loopEnd);
    rendered.bandLimited = fromPcm(decodeBase64(text.substr(first + 1, second - first - 1)));
    rendered.naive = fromPcm(decodeBase64(text.substr(second + 1)));
    return rendered;
}

double dot(const std::vector<double>& a, const std::vector<double>& b)
{
    return std::inner_product(a.begin(), a.end(), b.begin(), 0.0);
}

constexpr size_t window = 4096;

// The magnitudes of the spectrum of the window from `from` (Hann window,
// radix-2 FFT), from DC to half the rate.
std::vector<double> spectrum(const std::vector<double>& samples, size_t from)
{
    std::vector<std::complex<double>> x(window);
    for (size_t i = 0; i < window; ++i) {
        const double hann = 0.5 - 0.5 * std::cos(2 * M_PI * static_cast<double>(i) / window);
        x[i] = samples[from + i] * hann;
    }
    for (size_t i = 1, j = 0; i < window; ++i) {
        size_t bit = window >> 1;
        for (; j & bit; bit >>= 1) {
            j ^= bit;
        }
        j ^= bit;
        if (i < j) {
            std::swap(x[i], x[j]);
        }
    }
    for (size_t length = 2; length <= window; length <<= 1) {
        const std::complex<double> turn = std::polar(1.0, -2 * M_PI / static_cast<double>(length));
        for (size_t start = 0; start < window; start += length) {
            std::complex<double> w = 1;
            for (size_t k = 0; k < length / 2; ++k) {
                const std::complex<double> even = x[start + k];
                const std::complex<double> odd = x[start + k + length / 2] * w;
                x[start + k] = even + odd;
                x[start + k + length / 2] = even - odd;
                w *= turn;
            }
        }
    }
    std::vector<double> magnitudes(window / 2);
    for (size_t bin = 0; bin < window / 2; ++bin) {
        magnitudes[bin] = std::abs(x[bin]);
    }
    return magnitudes;
}

// How one render sounds beside libgme's, window by window.
struct Closeness {
    double difference = 0;  // of the magnitude spectra, RMS over libgme's RMS, the candidate's gain fitted
    double peaks = 1;       // the share of windows whose strongest frequency libgme makes nearly as strong
    size_t windows = 0;     // that hold sound
};

// Windows that hold sound hold a hundredth of the sound's mean power at
// least; the bins below 43 Hz (DC and the high-pass filters' region) and
// above 20 kHz, which no one hears, are left out.
Closeness closeness(const std::vector<double>& reference, const std::vector<double>& candidate)
{
    constexpr size_t lowestBin = 4;
    constexpr double nearlyAsStrong = 0.7;
    constexpr size_t highestBin = window * 20000 / 44100;
    const double meanPower = dot(reference, reference) / static_cast<double>(reference.size());
    std::vector<std::pair<std::vector<double>, std::vector<double>>> spectra;
    size_t agreeing = 0;
    for (size_t from = 0; from + window <= reference.size(); from += window) {
        double power = 0;
        for (size_t i = from; i < from + window; ++i) {
            power += reference[i] * reference[i];
        }
        if (power / window < meanPower / 100) {
            continue;
        }
        std::vector<double> r = spectrum(reference, from);
        std::vector<double> c = spectrum(candidate, from);
        r.assign(r.begin() + lowestBin, r.begin() + highestBin);
        c.assign(c.begin() + lowestBin, c.begin() + highestBin);
        // Among harmonics of nearly equal strength (a narrow pulse's) the
        // strongest is a matter of a decibel; what the player makes
        // strongest must be within a bin of what libgme makes at least 70%
        // as strong as its own strongest.
        const size_t strongest = static_cast<size_t>(std::max_element(c.begin(), c.end()) - c.begin());
        const double there = *std::max_element(r.begin() + static_cast<std::ptrdiff_t>(strongest - std::min<size_t>(strongest, 1)),
                                               r.begin() + static_cast<std::ptrdiff_t>(std::min(strongest + 2, r.size())));
        agreeing += there >= nearlyAsStrong * *std::max_element(r.begin(), r.end()) ? 1 : 0;
        spectra.emplace_back(std::move(r), std::move(c));
    }
    Closeness result;
    result.windows = spectra.size();
    if (spectra.empty()) {
        return result;
    }
    double rc = 0;
    double cc = 0;
    double rr = 0;
    for (const auto& [r, c] : spectra) {
        rc += dot(r, c);
        cc += dot(c, c);
        rr += dot(r, r);
    }
    const double gain = cc > 0 ? rc / cc : 0;
    double difference = 0;
    for (const auto& [r, c] : spectra) {
        for (size_t bin = 0; bin < r.size(); ++bin) {
            difference += (r[bin] - gain * c[bin]) * (r[bin] - gain * c[bin]);
        }
    }
    result.difference = std::sqrt(difference / rr);
    result.peaks = static_cast<double>(agreeing) / static_cast<double>(spectra.size());
    return result;
}

// A VGM file the test made, by its name.
struct Variant {
    std::string name;
    std::string vgm;
};

// The page that renders every sound of the sites it frames, and the
// test's own VGM files with the first site's player.
std::string renderPage(const std::vector<std::string>& sites, const std::vector<Variant>& variants)
{
    std::string page = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>render</title></head><body>\n";
    for (const std::string& site : sites) {
        page += "<iframe src=\"" + site + "/index.html\" data-site=\"" + site + "\"></iframe>\n";
    }
    for (const Variant& variant : variants) {
        const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(variant.vgm.data()), variant.vgm.size());
        page += "<span class=\"variant\" data-name=\"" + variant.name + "\" data-vgm=\"" + base64(bytes) + "\"></span>\n";
    }
    page += R"(<div id="out"></div>
<script>
// Whole samples, the naive way: each step at the first sample after it.
const naiveStep = { taps: 2, phases: 1, table: [0, 1] };
function base64Of(bytes) {
  let text = '';
  for (let at = 0; at < bytes.length; at += 0x8000) text += String.fromCharCode(...bytes.subarray(at, at + 0x8000));
  return btoa(text);
}
function pcm(samples) {
  const bytes = new Uint8Array(samples.length * 2);
  const view = new DataView(bytes.buffer);
  samples.forEach((s, i) => view.setInt16(2 * i, Math.round(Math.max(-1, Math.min(1, s)) * 32767), true));
  return base64Of(bytes);
}
const frames = [...document.querySelectorAll('iframe')];
let waiting = frames.length;
function renderAll() {
  const out = document.getElementById('out');
  function render(player, id, base64) {
    const bytes = player.decodeBase64(base64);
    const played = player.render(bytes);
    const naive = player.render(bytes, naiveStep);
    const pre = document.createElement('pre');
    pre.id = id;
    pre.textContent = [played.frames, played.loopStart, played.loopEnd].join(' ') + '\n' +
                      pcm(played.samples) + '\n' + pcm(naive.samples);
    out.append(pre);
  }
  for (const frame of frames) {
    for (const holder of frame.contentDocument.querySelectorAll('.sound-player')) {
      render(frame.contentWindow.soundPlayer, frame.dataset.site + '/' + holder.dataset.name, holder.dataset.vgm);
    }
  }
  // What Save as WAV saves, for the first sound.
  const first = frames[0].contentDocument.querySelector('.sound-player');
  const player = frames[0].contentWindow.soundPlayer;
  const saved = player.wavBytes(player.render(player.decodeBase64(first.dataset.vgm)).samples);
  const wav = document.createElement('pre');
  wav.id = 'saved-wav';
  wav.textContent = base64Of(new Uint8Array(saved));
  out.append(wav);
  for (const variant of document.querySelectorAll('.variant')) {
    render(frames[0].contentWindow.soundPlayer, 'variant/' + variant.dataset.name, variant.dataset.vgm);
  }
  document.body.dataset.done = 'yes';
}
frames.forEach(frame => frame.addEventListener('load', () => { if (--waiting === 0) renderAll(); }));
</script>
</body></html>
)";
    return page;
}

RunResult chromium(const TempDir& profile, const fs::path& page)
{
    return runProgram(CHROMIUM_PATH,
                      {"--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                       "--disable-background-networking", "--disable-component-update", "--disable-sync",
                       "--user-data-dir=" + profile.path().string(), "--allow-file-access-from-files",
                       "--virtual-time-budget=5000", "--dump-dom", "file://" + page.string()},
                      profile.path());
}

void putLe(std::string& vgm, size_t at, uint32_t value, size_t bytes)
{
    for (size_t i = 0; i < bytes; ++i) {
        vgm[at + i] = static_cast<char>(value >> (8 * i));
    }
}

// The same VGM file with other noise taps and width, as the VGM format
// gives them for other machines' chips. Only white noise is held against
// libgme in a 15-bit register: libgme sets any register to 0x8000 when the
// noise is written, outside a register of 15 bits, so its periodic noise
// starts one shift later than the chip's (and the player's, which sets the
// register's top bit), and no measure of two shifted pulse trains is fair.
std::string withNoise(std::string vgm, uint16_t feedback, uint8_t width)
{
    putLe(vgm, 0x28, feedback, 2);
    putLe(vgm, 0x2A, width, 1);
    return vgm;
}

std::string withClock(std::string vgm, uint32_t clock)
{
    putLe(vgm, 0x0C, clock, 4);
    return vgm;
}

// The same VGM file with its waits in the short forms the kit never
// writes (0x63: 882 samples, 0x62: 735, 0x7n: n + 1) and no GD3 tag.
std::string withShortWaits(const std::string& vgm)
{
    constexpr size_t commandsStart = 0x40;
    std::string out = vgm.substr(0, commandsStart);
    for (size_t at = commandsStart; at < vgm.size();) {
        const uint8_t command = static_cast<uint8_t>(vgm[at]);
        if (command == 0x61) {
            uint32_t samples = static_cast<uint8_t>(vgm[at + 1]) | static_cast<uint8_t>(vgm[at + 2]) << 8;
            for (const auto& [form, length] : {std::pair{'\x63', 882u}, std::pair{'\x62', 735u}, std::pair{'\x7F', 16u}}) {
                for (; samples >= length; samples -= length) {
                    out += form;
                }
            }
            if (samples != 0) {
                out += static_cast<char>(0x70 + samples - 1);
            }
            at += 3;
        } else if (command == 0x50) {
            out += vgm.substr(at, 2);
            at += 2;
        } else {
            out += static_cast<char>(command);  // the end
            break;
        }
    }
    putLe(out, 0x04, static_cast<uint32_t>(out.size() - 4), 4);
    putLe(out, 0x14, 0, 4);
    return out;
}

// One sound's figures.
struct Figures {
    std::string name;
    size_t frames = 0;
    Closeness bandLimited;
    Closeness naive;
};

class SoundPlayer : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir = new TempDir;
        dir->write("GAMEDEFS", readText(fs::path(SAMPLE_DIR) / "GAMEDEFS"));
        dir->write("actions.def", readText(fs::path(SAMPLE_DIR) / "actions.def"));
        dir->write("sample.img", sampleDiskImage(sampleGame()));
        // Three blocks: twelve generated sounds.
        dir->write("generated.img", randomDiskImageWithSounds(11, 2, 3));
        for (const char* site : {"sample", "generated"}) {
            RunResult run = runProgram(DISK2HTML_PATH, {std::string(site) + ".img", site}, dir->path());
            EXPECT_EQ(run.err.find("error"), std::string::npos) << run.err;
        }
        const auto sampleVgm = [](const char* name) { return readText(*dir / "sample" / "sounds" / name); };
        variants = new std::vector<Variant>{
            {"sega-noise", withNoise(sampleVgm("SND.3.vgm"), 0x0009, 16)},
            {"sn76489-noise", withNoise(sampleVgm("SND.3.vgm"), 0x0003, 15)},
            {"four-megahertz", withClock(sampleVgm("SND.1.vgm"), 4000000)},
            {"short-waits", withShortWaits(sampleVgm("SND.8.vgm"))},
        };
        dir->write("render.html", renderPage({"sample", "generated"}, *variants));
        TempDir profile;
        RunResult run = chromium(profile, *dir / "render.html");
        EXPECT_EQ(run.status, 0) << run.err;
        dom = new std::string(run.out);
    }
    static void TearDownTestSuite()
    {
        delete variants;
        delete dom;
        delete dir;
    }

    // Every sound of a site: its VGM file beside libgme's render and the
    // page's.
    static std::vector<std::string> soundsOf(const std::string& site)
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(*dir / site / "sounds")) {
            names.push_back(entry.path().stem().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    static TempDir* dir;
    static std::vector<Variant>* variants;
    static std::string* dom;
};

TempDir* SoundPlayer::dir = nullptr;
std::vector<Variant>* SoundPlayer::variants = nullptr;
std::string* SoundPlayer::dom = nullptr;

TEST_F(SoundPlayer, RendersEverySoundAsLibgmePlaysItAndSavesItAsWav)
{
    ASSERT_NE(dom->find("data-done=\"yes\""), std::string::npos) << dom->substr(0, 2000);
    std::vector<Variant> sounds;
    for (const char* site : {"sample", "generated"}) {
        const std::vector<std::string> names = soundsOf(site);
        EXPECT_EQ(names.size(), std::string(site) == "sample" ? 8u : 12u) << site;
        for (const std::string& name : names) {
            sounds.push_back({std::string(site) + "/" + name, readText(*dir / site / "sounds" / (name + ".vgm"))});
        }
    }
    for (const Variant& variant : *variants) {
        sounds.push_back({"variant/" + variant.name, variant.vgm});
    }
    std::vector<Figures> all;
    for (const auto& [id, vgm] : sounds) {
        const uint32_t total = le32(vgm, 0x18);
        const bool loops = le32(vgm, 0x1C) != 0;
        const uint32_t frames = wavFrames(total, loops);
        const Rendered page = renderedFrom(*dom, id);
        ASSERT_EQ(page.frames, frames) << id;
        ASSERT_EQ(page.bandLimited.size(), frames) << id;
        ASSERT_EQ(page.naive.size(), frames) << id;
        EXPECT_EQ(page.loopEnd, loops ? frames : 0) << id;
        EXPECT_EQ(page.loopStart, loops ? frames - le32(vgm, 0x20) : 0) << id;

        const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(vgm.data()), vgm.size());
        const VgmPlayback played = playVgm(bytes, frames);
        ASSERT_EQ(played.error, "") << id;
        const std::vector<double> reference(played.mono.begin(), played.mono.end());
        if (dot(reference, reference) / frames < 1) {
            // Silent in libgme: silent in the page.
            EXPECT_LT(dot(page.bandLimited, page.bandLimited) / frames, 1) << id;
            continue;
        }
        all.push_back({id, frames, closeness(reference, page.bandLimited), closeness(reference, page.naive)});
    }
    ASSERT_GE(all.size(), 23u);
    constexpr double soundLimit = 0.12;
    constexpr double averageLimit = 0.08;
    constexpr double agreeingWindows = 0.9;
    double bandLimitedSum = 0;
    double naiveSum = 0;
    size_t naiveOverLimit = 0;
    std::printf("%-18s %7s %7s %9s %9s %6s %6s\n", "sound", "samples", "windows", "band-lim", "naive", "peaks",
                "naive");
    for (const Figures& f : all) {
        std::printf("%-18s %7zu %7zu %9.4f %9.4f %6.3f %6.3f\n", f.name.c_str(), f.frames, f.bandLimited.windows,
                    f.bandLimited.difference, f.naive.difference, f.bandLimited.peaks, f.naive.peaks);
        EXPECT_LE(f.bandLimited.difference, soundLimit) << f.name;
        EXPECT_GE(f.bandLimited.peaks, agreeingWindows) << f.name;
        bandLimitedSum += f.bandLimited.difference;
        naiveSum += f.naive.difference;
        naiveOverLimit += f.naive.difference > soundLimit ? 1 : 0;
    }
    const double count = static_cast<double>(all.size());
    std::printf("average: band-limited %.4f, naive %.4f; naive over %.2f in %zu of %zu sounds\n",
                bandLimitedSum / count, naiveSum / count, soundLimit, naiveOverLimit, all.size());
    EXPECT_LE(bandLimitedSum / count, averageLimit);
    EXPECT_GT(naiveSum / count, averageLimit);
    EXPECT_GT(naiveOverLimit * 2, all.size());

    // Save as WAV saves the samples Play plays, as the WAV files of --wav
    // hold theirs: 16-bit mono PCM at 44,100 Hz. (Here and not in a test of
    // its own, which would make both sites and run Chromium once more.)
    const std::string start = "<pre id=\"saved-wav\">";
    const size_t at = dom->find(start);
    ASSERT_NE(at, std::string::npos);
    const size_t from = at + start.size();
    const std::vector<uint8_t> saved = decodeBase64(dom->substr(from, dom->find("</pre>", from) - from));
    const Rendered page = renderedFrom(*dom, "sample/SND.1");
    ASSERT_FALSE(page.bandLimited.empty());
    const std::vector<int16_t> mono(page.bandLimited.begin(), page.bandLimited.end());
    EXPECT_EQ(saved, wavFile(mono));
}

}  // namespace
