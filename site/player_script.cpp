/*
 * Supplies the script that turns the VGM data in a page into sound. For each "sound-player"
 * element, setUp decodes the data, reads its header and adds the buttons; the rendering waits for
 * the first click that needs it and is then kept. render walks the VGM commands, letting the chip
 * model run up to the current time before each register write. The chip hands every change of a
 * channel's level to the synthesizer, which sums them into samples. Play and Loop pass these to
 * Web Audio, and Save as WAV packs the same samples into a file.
 */
#include "site/player_script.h"

// The view points at a string literal, so it stays valid for the whole run and nobody frees it.
// The literal ends at the first closing bracket followed by js and a quote, so the script must not
// contain that sequence. Two results help when changing it: at a clock of 3579545, a tone period
// of 100 toggles every 1600 clocks, about 19.7 samples, or roughly 1119 Hz. A looping sound of
// 1500 samples with a loop of 500 renders 3000, and Loop repeats samples 2500 to 3000, a whole
// pass after the opening.
std::string_view soundPlayerScript()
{
    // Plain JavaScript, no library and nothing fetched, so that the site
    // plays from file:// as from any static host. Each sound's row holds
    // its VGM file (base64 in data-vgm); the script plays the SN76489
    // writes of that file the way desktop players do: band-limited steps,
    // the treble softened and the bass thinned as libgme does for VGM.
    return R"js(// The site's sound player: each element of class "sound-player" holds a
// VGM file in base64 (data-vgm) and the sound's name (data-name). The file
// is run on a model of the SN76489 and rendered into samples at the VGM's
// own rate, 44,100 a second; Play and Loop hand them to Web Audio, Save as
// WAV makes a WAV file of them in the page.
'use strict';
(() => {
  // VGM header fields, by offset. Offsets stored in the header count from
  // the field that holds them.
  const header = {
    version: 0x08,
    psgClock: 0x0C,       // bits 30 and 31 mark a second chip: not this player's
    totalSamples: 0x18,
    loopOffset: 0x1C,     // 0: no loop
    loopSamples: 0x20,
    psgFeedback: 0x28,    // the noise register's taps, 16 bits
    psgShiftWidth: 0x2A,  // its width in bits
    dataOffset: 0x34,     // from version 1.50 on; 0 or older: the commands start at 0x40
  };
  const noiseFieldsVersion = 0x110;  // before 1.10 the noise fields hold nothing
  const dataOffsetVersion = 0x150;
  const oldDataStart = 0x40;
  const clockMask = 0x3FFFFFFF;
  // What the format says a 0 in these fields means.
  const defaultClock = 3579545;
  const defaultFeedback = 0x0009;
  const defaultShiftWidth = 16;
  const widestShiftRegister = 31;  // what the script's 32-bit integers hold

  // VGM commands.
  const psgWrite = 0x50;     // 0x50 dd: dd to the SN76489
  const wait = 0x61;         // 0x61 nn nn: wait nnnn samples
  const waitFrame60 = 0x62;  // wait 735 samples, a 60th of a second
  const waitFrame50 = 0x63;  // wait 882 samples, a 50th of a second
  const end = 0x66;          // end of the data: go to the loop, or stop
  const shortWait = 0x70;    // 0x7n: wait n + 1 samples
  const shortWaitMask = 0x0F;
  const frame60Samples = 735;
  const frame50Samples = 882;

  const sampleRate = 44100;  // a VGM sample is an output sample
  // How much a player makes of a sound: a sound that stops once, a looping
  // one through its loop twice, never more than a minute (as disk2html
  // --wav makes its WAV files).
  const longestSeconds = 60;

  // SN76489 bytes. A latch byte (bit 7 set) picks register r from bits 6..4
  // and carries the low four bits of its value; a data byte carries six more
  // bits of a tone period for the register latched last, or the whole value
  // of an attenuation or the noise control. Register 2c is channel c's tone
  // period (the noise control for c = 3), 2c + 1 its attenuation.
  const latchBit = 0x80;
  const registerShift = 4;
  const registerMask = 0x07;
  const lowBits = 0x0F;
  const toneHighBits = 0x3F;
  const toneHighShift = 4;
  const attenuationOff = 15;
  const decibelsPerStep = 2;
  const toneChannels = 3;
  const noiseChannel = 3;
  // A tone register's value n toggles the output every 16 n clocks; a
  // toggle of 128 clocks or less is 14 kHz and up, which desktop players
  // leave out, as here. They leave a tone of 0 silent too (the kit's VGM
  // files mark 0 as the longest tone, 0x400, a flag libgme does not read;
  // the player plays what desktop players play).
  const clocksPerToneStep = 16;
  const quickestHeardToggle = 128;
  // The noise control: bit 2 white noise (else periodic), bits 1..0 the
  // shift rate: every 512, 1024 or 2048 clocks, or 3: at half the rate of
  // tone 2's toggles.
  const whiteNoiseBit = 0x04;
  const noiseRateMask = 0x03;
  const noiseRateFromTone2 = 3;
  const noiseRateTone = 2;
  const clocksPerNoiseShift = 512;
  const toggleClocksPerNoiseShift = 2;
  const quickestNoiseShift = 16;  // in clocks, when tone 2 is 0
  // The four channels at full volume add up to the full range.
  const channelGain = 1 / 4;

  // The rendering. A step of the chip's output is not put into the samples
  // as a jump (which aliases: high tones come out harsh, with tones below
  // them that the chip never made) but as a band-limited step, the running
  // sum of a short impulse taken at the step's place between two samples.
  // The impulse's spectrum falls by trebleDecibels, evenly in decibels, from
  // 0 Hz to bandEdge and is 0 beyond, cut to stepTaps samples by a Hamming
  // window; that is the treble libgme gives VGM files, so the sound is that
  // of desktop players. stepPhases places between two samples are kept.
  const stepTaps = 16;
  const stepPhases = 256;
  const trebleDecibels = -14;
  const bandEdge = 0.4;  // of the sample rate
  const hammingBase = 0.54;
  // The output then passes a one-pole high-pass filter of about 55 Hz, as
  // a console's coupling capacitor and desktop players thin the bass.
  const highPassHz = 55;

  function le16(bytes, at) { return bytes[at] | bytes[at + 1] << 8; }
  function le32(bytes, at) { return (le16(bytes, at) | le16(bytes, at + 2) << 16) >>> 0; }

  // The header's fields that playing needs; null for what is no VGM file.
  function readVgm(bytes) {
    if (bytes.length < oldDataStart || String.fromCharCode(...bytes.subarray(0, 4)) !== 'Vgm ') {
      return null;
    }
    const version = le32(bytes, header.version);
    const dataOffset = version >= dataOffsetVersion ? le32(bytes, header.dataOffset) : 0;
    const loopOffset = le32(bytes, header.loopOffset);
    const noiseFields = version >= noiseFieldsVersion;
    const feedback = noiseFields ? le16(bytes, header.psgFeedback) : 0;
    const shiftWidth = noiseFields ? bytes[header.psgShiftWidth] : 0;
    const noDefaults = feedback !== 0 && shiftWidth !== 0 && shiftWidth <= widestShiftRegister;
    return {
      clock: (le32(bytes, header.psgClock) & clockMask) || defaultClock,
      totalSamples: le32(bytes, header.totalSamples),
      loopStart: loopOffset ? header.loopOffset + loopOffset : 0,
      loopSamples: loopOffset ? le32(bytes, header.loopSamples) : 0,
      feedback: noDefaults ? feedback : defaultFeedback,
      shiftWidth: noDefaults ? shiftWidth : defaultShiftWidth,
      dataStart: dataOffset ? header.dataOffset + dataOffset : oldDataStart,
    };
  }

  // The impulse of the spectrum described above, at x samples from its
  // middle: the integral of e^(-k f) cos(2 pi f x) over f from 0 to the
  // band's edge.
  function softenedImpulse(x) {
    const k = Math.LN10 * -trebleDecibels / 20 / bandEdge;
    const w = 2 * Math.PI * x;
    const fall = Math.exp(-k * bandEdge);
    return (fall * (w * Math.sin(w * bandEdge) - k * Math.cos(w * bandEdge)) + k) / (k * k + w * w);
  }

  // A step's shape: for each of `phases` places of a step between sample
  // s and s + 1, the share of it that each of the `taps` samples from
  // s + 1 - taps / 2 on receives; each row adds up to 1, so every step
  // settles at its full height.
  function bandLimitedStep() {
    const table = new Float64Array(stepTaps * stepPhases);
    const half = stepTaps / 2;
    for (let phase = 0; phase < stepPhases; ++phase) {
      const row = table.subarray(phase * stepTaps, (phase + 1) * stepTaps);
      let sum = 0;
      for (let tap = 0; tap < stepTaps; ++tap) {
        const x = tap + 1 - half - phase / stepPhases;
        const window = hammingBase + (1 - hammingBase) * Math.cos(Math.PI * x / half);
        row[tap] = softenedImpulse(x) * window;
        sum += row[tap];
      }
      row.forEach((value, tap) => { row[tap] = value / sum; });
    }
    return { taps: stepTaps, phases: stepPhases, table };
  }

  // Collects the steps of `frames` samples and makes them samples: the
  // steps' impulses summed, then run through the high-pass filter, whose
  // leak takes the running sum back towards 0.
  function synthesizer(frames, shape) {
    const margin = shape.taps;
    const impulses = new Float64Array(frames + 2 * margin);
    const leak = 2 * Math.PI * highPassHz / sampleRate;
    return {
      step(time, delta) {
        const sample = Math.floor(time);
        const row = Math.floor((time - sample) * shape.phases) * shape.taps;
        const first = sample + 1 - shape.taps / 2 + margin;
        for (let tap = 0; tap < shape.taps; ++tap) {
          impulses[first + tap] += delta * shape.table[row + tap];
        }
      },
      samples() {
        const out = new Float32Array(frames);
        let level = 0;
        for (let at = 0; at < margin; ++at) {
          level += impulses[at] - level * leak;
        }
        for (let at = 0; at < frames; ++at) {
          level += impulses[at + margin] - level * leak;
          out[at] = level;
        }
        return out;
      },
    };
  }

  // The chip, in sample time: three square waves and the noise, each
  // swinging between plus and minus its volume as desktop players model it
  // (no DC to filter out), each step handed to the synthesizer.
  function sn76489(vgm, synth) {
    const clocksPerSample = vgm.clock / sampleRate;
    const amplitude = attenuation =>
      attenuation === attenuationOff ? 0 : channelGain * 10 ** (-decibelsPerStep * attenuation / 20);
    const channels = [];
    for (let channel = 0; channel <= noiseChannel; ++channel) {
      // phase: the tone's half wave, or the noise register; next: the
      // sample time of its next toggle or shift; level: what it outputs.
      channels.push({ period: 0, attenuation: attenuationOff, phase: 0, next: 0, level: 0 });
    }
    const noise = channels[noiseChannel];
    const noiseTop = 1 << (vgm.shiftWidth - 1);
    // The noise register shifts right and puts out bit 0; a 1 shifted out
    // flips the tapped bits (read from the top down: this Galois form makes
    // the sequence the VGM's taps describe, the way libgme runs it).
    let whiteTaps = 0;
    for (let bit = 0; bit < vgm.shiftWidth; ++bit) {
      if (vgm.feedback & 1 << bit) {
        whiteTaps |= noiseTop >> bit;
      }
    }
    noise.phase = noiseTop;
    let latch = 0;

    const toggleTime = channel => clocksPerToneStep * channel.period / clocksPerSample;
    const heard = channel => channel.attenuation !== attenuationOff &&
      clocksPerToneStep * channel.period > quickestHeardToggle;
    function noiseShiftTime() {
      const rate = noise.period & noiseRateMask;
      const clocks = rate === noiseRateFromTone2
        ? toggleClocksPerNoiseShift * clocksPerToneStep * channels[noiseRateTone].period || quickestNoiseShift
        : clocksPerNoiseShift << rate;
      return clocks / clocksPerSample;
    }
    function output(channel, time) {
      const volume = amplitude(channel.attenuation);
      let level = 0;
      if (channel === noise) {
        level = noise.phase & 1 ? -volume : volume;
      } else if (heard(channel)) {
        level = channel.phase ? volume : -volume;
      }
      if (level !== channel.level) {
        synth.step(time, level - channel.level);
        channel.level = level;
      }
    }

    // Runs every channel up to `until`. A tone that is not heard still
    // counts its half waves, but a tone of 0 waits; the noise register
    // rests while its volume is off, as in desktop players.
    function run(until) {
      for (let index = 0; index < toneChannels; ++index) {
        const tone = channels[index];
        const toggle = toggleTime(tone);
        if (toggle === 0) {
          tone.next = until;
        } else if (!heard(tone) && tone.next < until) {
          const count = Math.ceil((until - tone.next) / toggle);
          tone.phase ^= count & 1;
          tone.next += count * toggle;
        }
        for (; tone.next < until; tone.next += toggle) {
          tone.phase ^= 1;
          output(tone, tone.next);
        }
      }
      if (noise.attenuation === attenuationOff) {
        noise.next = until;
        return;
      }
      const taps = noise.period & whiteNoiseBit ? whiteTaps : noiseTop;
      for (; noise.next < until; noise.next += noiseShiftTime()) {
        noise.phase = noise.phase >> 1 ^ (noise.phase & 1 ? taps : 0);
        output(noise, noise.next);
      }
    }

    function write(byte, time) {
      if (byte & latchBit) {
        latch = byte >> registerShift & registerMask;
      }
      const channel = channels[latch >> 1];
      if (latch & 1) {
        channel.attenuation = byte & lowBits;
      } else if (channel !== noise) {
        channel.period = byte & latchBit
          ? (channel.period & ~lowBits) | (byte & lowBits)
          : (channel.period & lowBits) | (byte & toneHighBits) << toneHighShift;
      } else {
        noise.period = byte & (whiteNoiseBit | noiseRateMask);
        noise.phase = noiseTop;
      }
      output(channel, time);
    }
    return { run, write };
  }

  // Renders the VGM file `bytes` as a player plays it: `frames` samples
  // from -1 to 1, and where a looping sound's last whole pass of its loop
  // lies in them. `shape` is the step's shape, band-limited unless given.
  function render(bytes, shape = bandLimitedStep()) {
    const vgm = readVgm(bytes);
    if (!vgm) {
      return null;
    }
    const loops = vgm.loopSamples > 0;
    const frames = Math.min(vgm.totalSamples * (loops ? 2 : 1), longestSeconds * sampleRate);
    const synth = synthesizer(frames, shape);
    const chip = sn76489(vgm, synth);
    let time = 0;
    let at = vgm.dataStart;
    let loopedAt = -1;  // the time of the last jump to the loop, against a loop without waits
    while (at < bytes.length && time < frames) {
      const command = bytes[at];
      let waited = 0;
      if (command === psgWrite && at + 1 < bytes.length) {
        chip.run(time);
        chip.write(bytes[at + 1], time);
        at += 2;
      } else if (command === wait && at + 2 < bytes.length) {
        waited = le16(bytes, at + 1);
        at += 3;
      } else if (command === waitFrame60 || command === waitFrame50) {
        waited = command === waitFrame60 ? frame60Samples : frame50Samples;
        at += 1;
      } else if ((command & ~shortWaitMask) === shortWait) {
        waited = (command & shortWaitMask) + 1;
        at += 1;
      } else if (command === end && loops && loopedAt !== time) {
        loopedAt = time;
        at = vgm.loopStart;
      } else {
        break;  // the end, or a command for another chip or cut short
      }
      time = Math.min(time + waited, frames);
    }
    chip.run(frames);
    const loopEnd = loops ? frames : 0;
    return { samples: synth.samples(), frames, loopStart: Math.max(0, loopEnd - vgm.loopSamples), loopEnd };
  }

  // 16-bit mono PCM at 44,100 Hz, as the --wav files are.
  const wavHeaderSize = 44;
  const bytesPerSample = 2;
  const sampleLimit = 32767;
  function wavBytes(samples) {
    const view = new DataView(new ArrayBuffer(wavHeaderSize + samples.length * bytesPerSample));
    const text = (at, tag) => [...tag].forEach((c, i) => view.setUint8(at + i, c.charCodeAt(0)));
    const dataLength = samples.length * bytesPerSample;
    text(0, 'RIFF');
    view.setUint32(4, wavHeaderSize - 8 + dataLength, true);
    text(8, 'WAVE');
    text(12, 'fmt ');
    view.setUint32(16, 16, true);  // the fmt chunk's length
    view.setUint16(20, 1, true);   // PCM
    view.setUint16(22, 1, true);   // one channel
    view.setUint32(24, sampleRate, true);
    view.setUint32(28, sampleRate * bytesPerSample, true);
    view.setUint16(32, bytesPerSample, true);
    view.setUint16(34, 8 * bytesPerSample, true);
    text(36, 'data');
    view.setUint32(40, dataLength, true);
    samples.forEach((sample, i) => {
      const clamped = Math.max(-1, Math.min(1, sample));
      view.setInt16(wavHeaderSize + i * bytesPerSample, Math.round(clamped * sampleLimit), true);
    });
    return view.buffer;
  }

  function decodeBase64(text) {
    return Uint8Array.from(atob(text), c => c.charCodeAt(0));
  }

  // One audio context for the page, made at the first click (browsers
  // start sound only from a reader's action).
  let context = null;
  let playing = null;

  function stop() {
    if (playing) {
      playing.stop();
      playing = null;
    }
  }

  function play(rendered, loop) {
    stop();
    if (rendered.frames === 0) {
      return;  // no buffer holds nothing
    }
    context = context || new AudioContext();
    const buffer = context.createBuffer(1, rendered.frames, sampleRate);
    buffer.copyToChannel(rendered.samples, 0);
    const source = context.createBufferSource();
    source.buffer = buffer;
    source.loop = loop;
    source.loopStart = rendered.loopStart / sampleRate;
    source.loopEnd = rendered.loopEnd / sampleRate;
    source.connect(context.destination);
    source.onended = () => { if (playing === source) playing = null; };
    source.start();
    playing = source;
  }

  function addButton(holder, text, action) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = text;
    button.addEventListener('click', action);
    holder.append(button, ' ');
  }

  function setUp(holder) {
    const bytes = decodeBase64(holder.dataset.vgm);
    const vgm = readVgm(bytes);
    if (!vgm) {
      holder.textContent = 'not a VGM file';
      return;
    }
    let rendered = null;
    const samples = () => (rendered = rendered || render(bytes));
    holder.textContent = '';
    addButton(holder, 'Play', () => play(samples(), false));
    if (vgm.loopSamples > 0) {
      addButton(holder, 'Loop', () => play(samples(), true));
    }
    addButton(holder, 'Stop', stop);
    addButton(holder, 'Save as WAV', () => {
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([wavBytes(samples().samples)], { type: 'audio/wav' }));
      link.download = holder.dataset.name + '.wav';
      document.body.append(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href));
    });
  }

  window.soundPlayer = { render, readVgm, bandLimitedStep, wavBytes, decodeBase64 };
  document.querySelectorAll('.sound-player').forEach(setUp);
})();
)js";
}
