// Synthesizes the game's sounds as 16-bit WAV files: effects mono at 22050 Hz, the music loop
// stereo at 44100 Hz.
//
//   isopaint_soundgen OUTDIR      writes paint, undo, redo, tap, page, locked, win, fanfare and music
//
// Everything is computed from fixed parameters and a seeded generator, so a run reproduces the
// checked-in files byte for byte. Each sound is normalised to a fixed peak below full scale. Every
// effect fades in and out over a few milliseconds, so its first and last samples are exactly zero and
// no start or stop clicks; the music wraps every note around its end, so its loop has no seam.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kEffectsRate = 22050;
constexpr int kMusicRate = 44100;

using Samples = std::vector<double>;

double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Attack-then-exponential-decay envelope; `decay` is the time constant in seconds.
double Pluck(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// A soft bell-like voice: a sine with a quieter octave and a faint twelfth that fade faster.
double Bell(double f, double t, double decay) {
  const double env = Pluck(t, 0.004, decay);
  return env * (std::sin(2 * kPi * f * t) + 0.3 * std::exp(-t / (decay * 0.5)) * std::sin(2 * kPi * 2 * f * t) +
                0.1 * std::exp(-t / (decay * 0.3)) * std::sin(2 * kPi * 3 * f * t));
}

void AddNote(Samples& out, int rate, double start, double length, double f, double decay, double gain) {
  const auto first = static_cast<std::size_t>(start * rate);
  const auto count = static_cast<std::size_t>(length * rate);
  for (std::size_t k = 0; k < count && first + k < out.size(); ++k) {
    const double t = static_cast<double>(k) / rate;
    // A short fade at the note's end so that no note stops with a click.
    const double tail = std::min(1.0, (length - t) / 0.01);
    out[first + k] += gain * tail * Bell(f, t, decay);
  }
}

// A raised-cosine ramp from 0 (k = 0) to 1 (k = n): no corner where it starts.
double Ramp(std::size_t k, std::size_t n) { return k >= n ? 1.0 : 0.5 - 0.5 * std::cos(kPi * double(k) / double(n)); }

// Scales to `peak` (of full scale) and fades the first 2 ms in and the last 8 ms out, so the first
// and last samples are exactly zero.
void Finish(Samples& s, double peak, int rate) {
  double max = 0;
  for (double v : s) max = std::max(max, std::abs(v));
  if (max > 0)
    for (double& v : s) v *= peak / max;
  const std::size_t in = std::min(s.size(), static_cast<std::size_t>(0.002 * rate));
  const std::size_t out = std::min(s.size(), static_cast<std::size_t>(0.008 * rate));
  for (std::size_t k = 0; k < in; ++k) s[k] *= Ramp(k, in);
  for (std::size_t k = 0; k < out; ++k) s[s.size() - 1 - k] *= Ramp(k, out);
}

// `s` holds `channels` interleaved samples per frame.
bool WriteWav(const std::filesystem::path& path, const Samples& s, int rate, int channels) {
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&out](std::uint32_t v) { for (int k = 0; k < 4; ++k) out.put(static_cast<char>((v >> (8 * k)) & 0xFF)); };
  auto u16 = [&out](std::uint16_t v) { for (int k = 0; k < 2; ++k) out.put(static_cast<char>((v >> (8 * k)) & 0xFF)); };
  const auto bytes = static_cast<std::uint32_t>(s.size() * 2);
  out << "RIFF";
  u32(36 + bytes);
  out << "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(static_cast<std::uint16_t>(channels));
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate * channels * 2));
  u16(static_cast<std::uint16_t>(channels * 2));
  u16(16);
  out << "data";
  u32(bytes);
  for (double v : s) {
    const long q = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
  }
  return static_cast<bool>(out);
}

// Paint: a soft pitched pop with a breath of low-passed noise under its start. Both rise from
// silence (the noise through its own attack, not a step), so the sound never clicks in.
Samples Paint() {
  const int rate = kEffectsRate;
  Samples s(static_cast<std::size_t>(0.09 * rate), 0.0);
  std::mt19937 noise(7);
  std::uniform_real_distribution<double> white(-1.0, 1.0);
  double low = 0;
  double phase = 0;
  for (std::size_t k = 0; k < s.size(); ++k) {
    const double t = static_cast<double>(k) / rate;
    low += 0.2 * (white(noise) - low);  // one-pole low-pass takes the hiss off
    const double breath = low * Pluck(t, 0.003, 0.006);
    // The pitch falls a little over the first few milliseconds: a pop, not a beep.
    phase += 2 * kPi * Midi(84) * (1.0 + 0.25 * std::exp(-t / 0.008)) / rate;
    const double pop = Pluck(t, 0.004, 0.024) * std::sin(phase);
    s[k] = 0.35 * breath + pop;
  }
  Finish(s, 0.5, rate);
  return s;
}

// Two short blips, the second a fourth away: down for undo, up for redo.
Samples TwoNotes(double first, double second) {
  const int rate = kEffectsRate;
  Samples s(static_cast<std::size_t>(0.2 * rate), 0.0);
  AddNote(s, rate, 0.0, 0.09, Midi(first), 0.035, 1.0);
  AddNote(s, rate, 0.075, 0.125, Midi(second), 0.04, 1.0);
  Finish(s, 0.5, rate);
  return s;
}

// Tap: a very short, mid-pitched pluck with a hint of click.
Samples Tap() {
  const int rate = kEffectsRate;
  Samples s(static_cast<std::size_t>(0.06 * rate), 0.0);
  for (std::size_t k = 0; k < s.size(); ++k) {
    const double t = static_cast<double>(k) / rate;
    s[k] = Pluck(t, 0.001, 0.012) * (std::sin(2 * kPi * Midi(79) * t) + 0.25 * std::sin(2 * kPi * Midi(103) * t));
  }
  Finish(s, 0.45, rate);
  return s;
}

// Page turn: a short airy sweep (noise through a rising band) with a faint high tick in it.
Samples Page() {
  const int rate = kEffectsRate;
  Samples s(static_cast<std::size_t>(0.16 * rate), 0.0);
  std::mt19937 noise(11);
  std::uniform_real_distribution<double> white(-1.0, 1.0);
  double low = 0, band = 0;
  for (std::size_t k = 0; k < s.size(); ++k) {
    const double t = static_cast<double>(k) / rate;
    const double cut = 0.05 + 0.35 * t / 0.16;  // the band opens as the page moves
    low += cut * (white(noise) - low);
    band += 0.5 * (low - band);
    const double swish = (low - band) * std::sin(kPi * t / 0.16);
    const double tick = Pluck(t - 0.05, 0.002, 0.015) * std::sin(2 * kPi * Midi(96) * t);
    s[k] = swish + 0.25 * tick;
  }
  Finish(s, 0.35, rate);
  return s;
}

// Locked: a dull, low double knock, falling, that says "not yet" without scolding.
Samples Locked() {
  const int rate = kEffectsRate;
  Samples s(static_cast<std::size_t>(0.22 * rate), 0.0);
  for (std::size_t k = 0; k < s.size(); ++k) {
    const double t = static_cast<double>(k) / rate;
    double v = 0;
    for (auto [start, note] : {std::pair{0.0, 57.0}, {0.09, 52.0}}) {
      const double u = t - start;
      if (u < 0) continue;
      const double f = Midi(note);
      v += Pluck(u, 0.003, 0.03) * (std::sin(2 * kPi * f * u) + 0.3 * std::sin(2 * kPi * 2 * f * u));
    }
    s[k] = v;
  }
  Finish(s, 0.45, rate);
  return s;
}

// Level won: a bright rising arpeggio whose notes ring on together.
Samples Win() {
  const int rate = kEffectsRate;
  Samples s(static_cast<std::size_t>(1.3 * rate), 0.0);
  const double notes[] = {72, 76, 79, 84, 88};  // C E G C E
  for (int k = 0; k < 5; ++k) AddNote(s, rate, 0.08 * k, 1.3 - 0.08 * k, Midi(notes[k]), 0.35, k == 4 ? 1.0 : 0.8);
  Finish(s, 0.7, rate);
  return s;
}

// End of the game: a longer major arpeggio over two octaves and a held closing chord.
Samples Fanfare() {
  const int rate = kEffectsRate;
  Samples s(static_cast<std::size_t>(2.8 * rate), 0.0);
  const double notes[] = {60, 64, 67, 72, 76, 79, 84};
  for (int k = 0; k < 7; ++k) AddNote(s, rate, 0.12 * k, 1.0, Midi(notes[k]), 0.3, 0.7);
  const double start = 0.12 * 7 + 0.05;
  for (double n : {60.0, 67.0, 72.0, 76.0, 84.0}) AddNote(s, rate, start, 2.8 - start, Midi(n), 0.7, 0.5);
  Finish(s, 0.7, rate);
  return s;
}

// Music: 24 s at 80 beats a minute (32 beats), pads of four chords and a pentatonic melody, in
// stereo: each pad note's two detuned voices sit one left, one right; the melody is near the centre
// with a soft echo on the other side. Every note is added modulo the loop length, so what rings past
// the end sounds at the start: the loop is seamless by construction. Interleaved left, right.
Samples Music() {
  const int rate = kMusicRate;
  const double beat = 60.0 / 80.0;
  const double length = 32 * beat;
  const auto total = static_cast<std::size_t>(std::lround(length * rate));
  Samples s(2 * total, 0.0);
  auto addWrapped = [&](double start, double duration, double left, double right, auto voice) {
    const auto first = static_cast<std::size_t>(std::lround(start * rate));
    const auto count = static_cast<std::size_t>(duration * rate);
    for (std::size_t k = 0; k < count; ++k) {
      const double v = voice(static_cast<double>(k) / rate);
      const std::size_t at = (first + k) % total;
      s[2 * at] += left * v;
      s[2 * at + 1] += right * v;
    }
  };

  // Pads: slow swell and long release into the next chord.
  const std::vector<std::vector<double>> chords = {{48, 55, 64, 74}, {45, 52, 60, 67}, {41, 53, 57, 64}, {43, 50, 59, 62}};
  const double chordLength = 8 * beat;
  for (std::size_t c = 0; c < chords.size(); ++c) {
    for (double n : chords[c]) {
      const double f = Midi(n);
      for (auto [detune, left, right] : {std::tuple{0.997, 1.0, 0.35}, {1.003, 0.35, 1.0}}) {
        addWrapped(static_cast<double>(c) * chordLength, chordLength + 2.0, left, right, [=](double t) {
          const double swell = std::min(1.0, t / 1.5);
          const double release = t > chordLength ? std::exp(-(t - chordLength) / 0.5) : 1.0;
          return 0.08 * swell * release * std::sin(2 * kPi * f * detune * t);
        });
      }
    }
  }

  // Melody in C major pentatonic (C D E G A); 0 is a rest. One entry per beat.
  const double melody[32] = {76, 79, 81, 79, 76, 0,  74, 72,  //
                             72, 76, 74, 72, 69, 0,  72, 0,   //
                             69, 72, 74, 76, 74, 72, 69, 0,   //
                             67, 69, 72, 74, 76, 74, 72, 0};
  for (int k = 0; k < 32; ++k) {
    if (melody[k] == 0) continue;
    const double f = Midi(melody[k]);
    auto voice = [=](double t) {
      const double env = Pluck(t, 0.03, 0.45) * std::min(1.0, (1.6 - t) / 0.05);
      return 0.22 * env * (std::sin(2 * kPi * f * t) + 0.15 * std::sin(2 * kPi * 2 * f * t));
    };
    const bool leftFirst = k % 2 == 0;
    addWrapped(k * beat, 1.6, leftFirst ? 1.0 : 0.8, leftFirst ? 0.8 : 1.0, voice);
    addWrapped(k * beat + 0.375 * beat, 1.6, leftFirst ? 0.0 : 0.3, leftFirst ? 0.3 : 0.0, voice);  // the echo
  }
  double max = 0;
  for (double v : s) max = std::max(max, std::abs(v));
  for (double& v : s) v *= 0.6 / max;
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: isopaint_soundgen OUTDIR\n";
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  struct Output {
    const char* name;
    Samples samples;
    int rate;
    int channels;
  };
  const Output outputs[] = {
      {"paint", Paint(), kEffectsRate, 1},         {"undo", TwoNotes(88, 83), kEffectsRate, 1},
      {"redo", TwoNotes(83, 88), kEffectsRate, 1}, {"tap", Tap(), kEffectsRate, 1},
      {"page", Page(), kEffectsRate, 1},           {"locked", Locked(), kEffectsRate, 1},
      {"win", Win(), kEffectsRate, 1},             {"fanfare", Fanfare(), kEffectsRate, 1},
      {"music", Music(), kMusicRate, 2},
  };
  for (const auto& o : outputs) {
    const auto path = dir / (std::string(o.name) + ".wav");
    if (!WriteWav(path, o.samples, o.rate, o.channels)) {
      std::cerr << "isopaint_soundgen: cannot write " << path << '\n';
      return 1;
    }
    std::cout << path.string() << ": " << o.samples.size() / std::size_t(o.channels) << " frames at " << o.rate
              << " Hz, " << o.channels << (o.channels == 1 ? " channel\n" : " channels\n");
  }
  return 0;
}
