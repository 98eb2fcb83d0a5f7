#!/usr/bin/env python3
"""Songs of our own making, as a player's music folder would hold them, for measuring a start.

  bench/make_songs.py OUT [--kb SIZE | --kb LOW-HIGH] [--seed N] [--count N]
                      [--minutes M | --minutes LOW-HIGH] [--status full|running|mixed]
                      [--curve-step TICKS]

Writes one format-1 MIDI file to OUT, or with --count N that many into the folder OUT
(song-000.mid, ...), each from seed N, N + 1, ... and, for a range of sizes (or of minutes), of
sizes (and lengths) spread evenly over it. Each song is a conductor track and 16 parts on the 16
channels (drums on channel 10) at 480 ticks a beat, 3 to 6 minutes long (the seed chooses;
--minutes sets it, 3 to 20: a long piece of 9 to 14 minutes in 1.0 to 1.6 MB is
`--kb 1024-1638 --minutes 9-14`): an arrangement of
sections (intro, verses, choruses, a bridge, a solo, an outro), each at a tempo of its own with a
marker, a slowing down at the end, a key, a time signature (a bridge may be in 3/4) and a chord
progression. Each part has its name, bank, programme, volume, pan, reverb, chorus and pitch-bend
range, comes in and out with the sections' strength, may change its programme from section to
section, and plays by its role: drums with fills and crashes, a bass line, held pads with
expression swells and the sustain pedal, chords, arpeggios, a lead and counter-melodies with
modulation and pitch bends. The first part starts with a GM System On.

The size (in KB of 1,024 bytes) is reached by the parts' density: the notes they play and the
resolution of their controller curves, found by a few trials, within about half a per cent (a song
the seed made too short to reach it at the most density is made longer, up to 15 minutes). With
--status running (the seed chooses otherwise, about half of each) every track uses running status
and notes end with a note-on of velocity 0, as many sequencers write them; with --status full every
event has its status byte and notes end with a note-off; with --status mixed the tracks on the odd
channels (8 of the 16) use running status and the others full status. The load rewrites every
event with its status, so a song in running status keeps about a fifth more memory than its size.

--curve-step TICKS sets the step of the controller curves (expression, vibrato, bends) whatever
the density (at least 15; by default it follows the density, 15 at the most): the size is then
reached by the notes alone, for a song whose controller sweeps are as dense as asked.

Prints each file's name, size, length in minutes, events and sections.
"""
import argparse
import multiprocessing
import os
import random
import struct
import sys

TPB = 480
GRID = 4  # the parts' grid: sixteenths


def vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


def meta(kind, body):
    return bytes([0xFF, kind]) + vlq(len(body)) + body


def track_chunk(events, running):
    """events: (tick, order, bytes); written in time order, the order breaking ties."""
    events.sort(key=lambda e: (e[0], e[1]))
    body = bytearray()
    at = 0
    status = None
    for tick, _, ev in events:
        body += vlq(tick - at)
        at = tick
        first = ev[0]
        if first < 0xF0:
            if running and first == status:
                body += ev[1:]
            else:
                body += ev
            status = first
        else:
            body += ev
            status = None  # meta and SysEx events cancel running status
    body += b'\x00\xFF\x2F\x00'
    return b'MTrk' + struct.pack('>I', len(body)) + bytes(body)


MAJOR = [0, 2, 4, 5, 7, 9, 11]
MINOR = [0, 2, 3, 5, 7, 8, 10]
PROGRESSIONS = [[0, 4, 5, 3], [0, 5, 3, 4], [5, 3, 0, 4], [0, 3, 4, 4], [1, 4, 0, 0],
                [0, 6, 5, 4], [3, 4, 2, 5], [0, 2, 3, 4]]
SECTION_KINDS = {  # name: bars, strength
    'intro': (8, 0.3), 'verse': (16, 0.55), 'pre': (8, 0.7), 'chorus': (16, 0.95),
    'bridge': (8, 0.5), 'solo': (16, 0.85), 'break': (4, 0.2), 'outro': (8, 0.4),
}
# The parts: channel, role, the programmes they choose among, the strength at which they come in,
# their notes a beat at a density of 1, their register.
PARTS = [
    (0, 'chords', [0, 1, 4, 5], 0.25, 1.0, 60),
    (1, 'bass', [33, 34, 38, 39], 0.3, 2.0, 36),
    (2, 'pad', [48, 49, 50, 89], 0.2, 0.25, 55),
    (3, 'lead', [80, 81, 56, 65, 73], 0.5, 1.5, 72),
    (4, 'stab', [61, 62, 57], 0.8, 0.75, 62),
    (5, 'arp', [24, 25, 27, 46], 0.45, 2.5, 64),
    (6, 'chords', [16, 17, 18], 0.6, 0.75, 55),
    (7, 'arp', [81, 87, 98], 0.7, 3.0, 76),
    (8, 'counter', [73, 71, 68], 0.6, 1.0, 76),
    (9, 'drums', [0, 8, 16, 25], 0.3, 3.0, 0),
    (10, 'pad', [52, 53, 54], 0.75, 0.25, 60),
    (11, 'counter', [9, 10, 11, 14], 0.85, 0.75, 84),
    (12, 'arp', [46, 45, 107], 0.5, 2.0, 60),
    (13, 'bass', [42, 43], 0.65, 1.0, 43),
    (14, 'perc', [47, 116, 117], 0.9, 0.5, 48),
    (15, 'lead', [40, 41, 60, 69], 0.8, 1.25, 67),
]
PART_NAMES = ['Piano', 'Bass', 'Strings', 'Lead', 'Brass', 'Guitar', 'Organ', 'Synth Arp',
              'Flute', 'Drums', 'Choir', 'Bells', 'Harp', 'Cello', 'Timpani', 'Violin']


class Plan:
    """The song's form, chosen once from the seed: what every density of it shares."""

    def __init__(self, seed, minutes, running, curve_step=None):
        r = random.Random(seed * 7919 + 13)
        self.seed = seed
        self.curve_step = curve_step
        chosen_minutes, chosen_running = 3.0 + 3.0 * r.random(), r.random() < 0.5
        self.minutes = minutes if minutes is not None else chosen_minutes
        self.running = running if running is not None else chosen_running
        self.root = r.randrange(12)
        self.scale = MINOR if r.random() < 0.4 else MAJOR
        self.base_bpm = r.randrange(88, 168)
        self.title = 'Song %d' % seed
        order = ['intro', 'verse', 'pre', 'chorus', 'verse', 'pre', 'chorus', 'bridge', 'solo',
                 'break', 'chorus', 'chorus', 'outro']
        self.sections = []
        seconds = 0.0
        tick = 0
        want = self.minutes * 60.0
        i = 0
        while True:
            name = order[i] if i < len(order) else r.choice(['verse', 'chorus', 'solo', 'pre'])
            if seconds > want * 0.9 and name != 'outro':
                name = 'outro'
            bars, strength = SECTION_KINDS[name]
            beats = 3 if name == 'bridge' and r.random() < 0.5 else 4
            bpm = self.base_bpm * r.uniform(0.92, 1.1)
            if name in ('chorus', 'solo'):
                bpm *= 1.04
            if name in ('intro', 'outro', 'bridge'):
                bpm *= 0.94
            section = {
                'name': name, 'start': tick, 'bars': bars, 'beats': beats, 'bpm': bpm,
                'strength': min(1.0, strength + r.uniform(-0.05, 0.05)),
                'chords': r.choice(PROGRESSIONS), 'transpose': r.choice([0, 0, 0, 2, -2, 5]),
                'programmes': [r.random() for _ in range(16)],
            }
            self.sections.append(section)
            length = bars * beats * TPB
            tick += length
            seconds += bars * beats * 60.0 / bpm
            i += 1
            if name == 'outro':
                if seconds >= want * 0.95:
                    break
                # Too short still: the outro becomes a chorus and the song goes on.
                section['name'] = 'chorus'
                section['strength'] = 0.95
        # A form that overran six minutes (or the minutes asked for, when more; or fell short of
        # three) is played that much faster (or slower).
        fit = min(max(seconds, 180.0), max(360.0, want * 1.05)) / seconds
        for section in self.sections:
            section['bpm'] /= fit
        self.end = tick
        self.seconds = seconds * fit

    def chord(self, section, tick):
        """The chord at `tick` of `section`: its root's scale degree and the notes of its triad."""
        beats = section['beats']
        bar = (tick - section['start']) // (beats * TPB)
        degree = section['chords'][(bar // 2) % 4]
        root = self.root + section['transpose']
        notes = [root + self.scale[(degree + k) % 7] + 12 * ((degree + k) // 7) for k in (0, 2, 4)]
        return degree, notes


def note_in(plan, section, tick, register, r, chord_tone_odds=0.7):
    _, triad = plan.chord(section, tick)
    if r.random() < chord_tone_odds:
        pitch = r.choice(triad)
    else:
        pitch = plan.root + section['transpose'] + r.choice(plan.scale)
    pitch += 12 * r.randrange(-1, 2)
    while pitch < register - 6:
        pitch += 12
    while pitch > register + 14:
        pitch -= 12
    return max(0, min(127, pitch))


def cc(ch, number, value):
    return bytes([0xB0 | ch, number, max(0, min(127, int(value)))])


def bend(ch, value):
    value = max(0, min(0x3FFF, int(value)))
    return bytes([0xE0 | ch, value & 0x7F, value >> 7])


def part_track(plan, part, density):
    ch, role, programmes, comes_in, rate, register = part
    events = []  # (tick, order, bytes): note-offs (0) before controllers (1) before note-ons (2)
    running = plan.running if plan.running != 'mixed' else ch % 2 == 1

    def note(tick, length, pitch, velocity):
        events.append((tick, 2, bytes([0x90 | ch, pitch, velocity])))
        off = bytes([0x90 | ch, pitch, 0]) if running else bytes([0x80 | ch, pitch, 64])
        events.append((tick + max(1, length), 0, off))

    # Its set-up: name, bank, programme, controllers and pitch-bend range; the first part resets
    # the synth to General MIDI first.
    head = random.Random(plan.seed * 131 + ch)
    if ch == 0:
        events.append((0, 1, b'\xF0\x05\x7E\x7F\x09\x01\xF7'))
    events.append((0, 1, meta(0x03, PART_NAMES[ch].encode())))
    events.append((0, 1, meta(0x04, ('GM %d' % programmes[0]).encode())))
    setup = [cc(ch, 0, 0), cc(ch, 32, 0), bytes([0xC0 | ch, programmes[0]]),
             cc(ch, 101, 0), cc(ch, 100, 0), cc(ch, 6, 2 if role != 'lead' else 12), cc(ch, 38, 0),
             cc(ch, 101, 127), cc(ch, 100, 127),
             cc(ch, 7, head.randrange(80, 115)), cc(ch, 10, head.randrange(20, 108)),
             cc(ch, 91, head.randrange(20, 70)), cc(ch, 93, head.randrange(0, 40)),
             cc(ch, 11, 127), bend(ch, 0x2000)]
    for ev in setup:
        events.append((0, 1, ev))

    grid = TPB // GRID
    # The controller curves' step: finer as the density grows.
    curve_step = max(15, min(TPB, int(TPB / (1.0 + 2.0 * density))))
    if plan.curve_step is not None:
        curve_step = max(15, plan.curve_step)
    for si, section in enumerate(plan.sections):
        start, beats = section['start'], section['beats']
        length = section['bars'] * beats * TPB
        end = start + length
        strength = section['strength']
        if strength < comes_in:
            continue
        # A random stream for each part and section, drawn the same number of times whatever the
        # density, so that a denser song holds the same notes and more.
        r = random.Random((plan.seed * 1009 + ch) * 1013 + si)
        if si > 0 and section['programmes'][ch] < 0.35 and ch != 9:
            chosen = programmes[int(section['programmes'][ch] * 99) % len(programmes)]
            events.append((start, 1, bytes([0xC0 | ch, chosen])))
        events.append((start, 1, cc(ch, 7, 70 + 50 * strength)))
        notes_per_beat = rate * density * (0.6 + 0.6 * strength)
        if role == 'drums':
            kit_pieces = [(36, 0), (38, 1), (42, 2), (46, 3), (51, 4), (39, 5)]
            if si > 0:
                events.append((start, 2, bytes([0x99, 49, 110])))
                crash_off = bytes([0x99, 49, 0]) if running else bytes([0x89, 49, 64])
                events.append((start + TPB, 0, crash_off))
            for slot in range(length // grid):
                tick = start + slot * grid
                in_beat = slot % GRID
                bar_end = (slot // (GRID * beats) + 1) * GRID * beats
                fill = (tick - start) >= length - beats * TPB and section['bars'] > 4
                draws = [r.random() for _ in range(8)]
                if fill:
                    if draws[0] < min(1.0, 0.25 * notes_per_beat):
                        note(tick, grid // 2, r.choice([45, 47, 48, 50]), 70 + int(50 * draws[1]))
                    continue
                if in_beat == 0 and (slot // GRID) % 2 == 0:
                    note(tick, grid // 2, 36, 100 + int(20 * draws[1]))
                elif in_beat == 0:
                    note(tick, grid // 2, 38, 95 + int(25 * draws[1]))
                elif draws[2] < 0.05 * notes_per_beat:
                    note(tick, grid // 2, 36, 70 + int(30 * draws[3]))
                hat = 42 if draws[4] > 0.1 else 46
                if draws[5] < min(1.0, 0.3 * notes_per_beat):
                    note(tick, grid // 2, hat if strength < 0.9 else 51, 50 + int(45 * draws[6]))
                if draws[7] < 0.02 * notes_per_beat:
                    note(tick, grid // 2, 39, 80)
            continue
        if role in ('pad', 'chords', 'stab'):
            # Chords: held pads a chord a bar (or two), chord parts on a rhythm.
            step = beats * TPB if role == 'pad' else \
                max(grid, int(TPB / max(notes_per_beat, 0.25)) // grid * grid)
            for tick in range(start, end, step):
                draws = [r.random() for _ in range(4)]
                _, triad = plan.chord(section, tick)
                if role == 'stab' and draws[0] > 0.6:
                    continue
                held = step - 10 if role != 'stab' else grid * 2
                if role == 'pad':
                    events.append((tick, 1, cc(ch, 64, 0)))
                    events.append((tick + 5, 1, cc(ch, 64, 127)))
                for k, pitch in enumerate(triad):
                    p = pitch
                    while p < register - 6:
                        p += 12
                    while p > register + 12:
                        p -= 12
                    note(tick + (k * 8 if role == 'chords' and draws[1] < 0.3 else 0), held, p,
                         60 + int(40 * draws[2]))
                if role == 'chords' and draws[3] < 0.5:
                    note(tick, held, max(0, triad[0] + 12 * ((register - triad[0]) // 12) - 12), 64)
            if role == 'pad':
                # Expression swells, a bar each way.
                swell = beats * TPB * 2
                for tick in range(start, end, curve_step):
                    phase = ((tick - start) % swell) / swell
                    level = 70 + 57 * (1 - abs(2 * phase - 1))
                    events.append((tick, 1, cc(ch, 11, level)))
            continue
        # The lines: bass, arpeggio, lead, counter-melody, percussion.
        for slot in range(length // grid):
            tick = start + slot * grid
            draws = [r.random() for _ in range(6)]
            odds = notes_per_beat / GRID
            if role == 'bass' and slot % GRID == 0:
                odds = max(odds, 0.9)
            if draws[0] >= min(odds, 1.0):
                continue
            if role == 'arp':
                _, triad = plan.chord(section, tick)
                pitch = triad[slot % 3] + 12 * ((slot // 3) % 2)
                while pitch < register - 6:
                    pitch += 12
                while pitch > register + 14:
                    pitch -= 12
                held = grid * (1 + int(draws[1] * 2))
            elif role == 'bass':
                _, triad = plan.chord(section, tick)
                pitch = triad[0] if draws[1] < 0.7 else triad[2]
                while pitch > register + 7:
                    pitch -= 12
                while pitch < register - 5:
                    pitch += 12
                held = grid * (1 + int(draws[2] * 3)) - 10
            elif role == 'perc':
                pitch = register + int(draws[1] * 12)
                held = grid
            else:
                pitch = note_in(plan, section, tick, register, r)
                held = grid * (1 + int(draws[2] * 6)) - 10
            note(tick, held, pitch, 55 + int(60 * draws[3]))
            if role in ('lead', 'bass') and draws[4] < 0.08 * (0.5 + density):
                # A bend into the note and back, at the curve's step.
                steps = max(2, min(12, (grid * 2) // max(curve_step // 4, 1)))
                for k in range(steps + 1):
                    value = 0x2000 - 0x800 * (steps - k) // steps
                    events.append((tick + k * (grid * 2) // steps, 1, bend(ch, value)))
            if role in ('lead', 'counter') and held >= TPB and draws[5] < 0.5:
                # Vibrato brought in on a long note, and taken away after.
                for t in range(tick + TPB // 2, tick + held, curve_step):
                    events.append((t, 1, cc(ch, 1, min(100, 20 + (t - tick) // 8))))
                events.append((tick + held, 1, cc(ch, 1, 0)))
        if role in ('lead', 'counter'):
            for tick in range(start, end, curve_step * 2):
                events.append((tick, 1, cc(ch, 11, 90 + 30 * ((tick // curve_step) % 5) / 4)))
    return track_chunk(events, running)


def conductor(plan):
    events = [(0, 0, meta(0x03, plan.title.encode())),
              (0, 0, meta(0x02, b'(c) pokerone bench songs')),
              (0, 0, meta(0x01, ('seed %d' % plan.seed).encode())),
              (0, 0, meta(0x59, bytes([0, 1 if plan.scale is MINOR else 0])))]
    for section in plan.sections:
        tick = section['start']
        events.append((tick, 1, meta(0x06, section['name'].encode())))
        events.append((tick, 1, meta(0x58, bytes([section['beats'], 2, 24, 8]))))
        events.append((tick, 1, meta(0x51, int(60_000_000 / section['bpm']).to_bytes(3, 'big'))))
    # The last section slows down, a beat at a time through its last two bars.
    last = plan.sections[-1]
    bar = last['beats'] * TPB
    for k in range(2 * last['beats']):
        tick = plan.end - 2 * bar + k * TPB
        bpm = last['bpm'] * (1 - 0.04 * (k + 1))
        events.append((tick, 2, meta(0x51, int(60_000_000 / bpm).to_bytes(3, 'big'))))
    events.append((plan.end, 3, meta(0x06, b'end')))
    return track_chunk(events, False)


def song(plan, density):
    tracks = [conductor(plan)] + [part_track(plan, p, density) for p in PARTS]
    return b'MThd' + struct.pack('>IHHH', 6, 1, len(tracks), TPB) + b''.join(tracks)


# The densest a song is made: sixteenths in nearly every part, curves at a step of 15 ticks.
MOST_DENSITY = 12.0
# The longest a song is made, and the longest the seed's choice is grown to when its song cannot
# reach the size asked for.
MOST_MINUTES = 15.0
# The longest --minutes may ask for.
MOST_ASKED_MINUTES = 20.0


def song_of_size(seed, size, minutes, running, curve_step=None):
    """The song of `seed` whose file is within about half a per cent of `size`: the density found
    by trials; a song the seed made too short to reach the size at the most density is made half a
    minute longer (up to MOST_MINUTES) and tried again."""
    plan = Plan(seed, minutes, running, curve_step)
    while True:
        density, data = densest_within(plan, size)
        if len(data) >= size * 0.995 or plan.minutes >= MOST_MINUTES or minutes is not None:
            return plan, density, data
        plan = Plan(seed, min(MOST_MINUTES, plan.minutes + 0.5), running, curve_step)


def densest_within(plan, size):
    tried = []  # (density, size)
    density = 1.0
    best = None
    for _ in range(30):
        data = song(plan, density)
        tried.append((density, len(data)))
        if best is None or abs(len(data) - size) < abs(len(best[1]) - size):
            best = (density, data)
        if abs(len(data) - size) <= size * 0.005:
            break
        below = [t for t in tried if t[1] < size]
        above = [t for t in tried if t[1] > size]
        if below and above:
            # Bracketed: where a straight line through the nearest two reaches the size, kept
            # inside the bracket.
            (d0, s0), (d1, s1) = max(below, key=lambda t: t[1]), min(above, key=lambda t: t[1])
            guess = d0 + (d1 - d0) * (size - s0) / max(s1 - s0, 1)
            density = min(max(guess, d0 + (d1 - d0) * 0.1), d1 - (d1 - d0) * 0.1)
        elif below and max(t[0] for t in below) >= MOST_DENSITY:
            break  # as dense as a song is made, and still short
        elif len(tried) >= 2:
            # On one side still: a straight line through the last two, at most four times as far.
            (d0, s0), (d1, s1) = tried[-2], tried[-1]
            slope = (s1 - s0) / (d1 - d0) if d1 != d0 and s1 != s0 else s1 / d1
            if slope <= 0:
                slope = s1 / d1
            guess = d1 + (size - s1) / slope
            density = min(max(guess, d1 / 4), d1 * 4, MOST_DENSITY)
        else:
            density = min(density * size / len(data), MOST_DENSITY)
    return best


def count_events(data):
    """Events in the file's tracks (its ends included)."""
    events = 0
    pos = 14
    while pos + 8 <= len(data):
        length = struct.unpack('>I', data[pos + 4:pos + 8])[0]
        body = data[pos + 8:pos + 8 + length]
        i = 0
        status = 0
        while i < len(body):
            while body[i] & 0x80:
                i += 1
            i += 1
            b = body[i]
            if b in (0xFF, 0xF0, 0xF7):
                i += 2 if b == 0xFF else 1
                n = 0
                while True:
                    c = body[i]
                    i += 1
                    n = (n << 7) | (c & 0x7F)
                    if not c & 0x80:
                        break
                i += n
            else:
                if b & 0x80:
                    status = b
                    i += 1
                i += 1 if status >> 4 in (0xC, 0xD) else 2
            events += 1
        pos += 8 + length
    return events


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('out')
    ap.add_argument('--kb', default='300', help='SIZE or LOW-HIGH, in KB of 1,024 bytes')
    ap.add_argument('--seed', type=int, default=1)
    ap.add_argument('--count', type=int, default=None)
    ap.add_argument('--minutes', default=None, help='M or LOW-HIGH, 3 to 20')
    ap.add_argument('--status', choices=['full', 'running', 'mixed'], default=None)
    ap.add_argument('--curve-step', type=int, default=None,
                    help="the controller curves' step in ticks (at least 15), whatever the density")
    a = ap.parse_args()
    low, _, high = a.kb.partition('-')
    low = float(low)
    high = float(high) if high else low
    shortest = longest = None
    if a.minutes is not None:
        shortest, _, longest = a.minutes.partition('-')
        shortest = float(shortest)
        longest = float(longest) if longest else shortest
        if not 3.0 <= shortest <= longest <= MOST_ASKED_MINUTES:
            sys.exit('make_songs: --minutes is 3 to 20')
    running = None if a.status is None else \
        'mixed' if a.status == 'mixed' else a.status == 'running'
    count = a.count if a.count is not None else 1
    if a.count is not None:
        os.makedirs(a.out, exist_ok=True)
    jobs = []
    for i in range(count):
        kb = low + (high - low) * i / max(count - 1, 1)
        minutes = None if shortest is None else \
            shortest + (longest - shortest) * i / max(count - 1, 1)
        path = os.path.join(a.out, 'song-%03d.mid' % i) if a.count is not None else a.out
        jobs.append((path, a.seed + i, int(kb * 1024), minutes, running, a.curve_step))
    # The songs are made a few at a time, one a process.
    with multiprocessing.Pool(min(len(jobs), os.cpu_count() or 1, 4)) as pool:
        for line in pool.imap(write_song, jobs):
            print(line, flush=True)


def write_song(job):
    path, seed, size, minutes, running, curve_step = job
    plan, density, data = song_of_size(seed, size, minutes, running, curve_step)
    with open(path, 'wb') as f:
        f.write(data)
    return ('%s %d bytes (%.1f KB) %.2f min %d events %d sections %s status density %.3f'
            % (path, len(data), len(data) / 1024, plan.seconds / 60, count_events(data),
               len(plan.sections),
               'mixed' if plan.running == 'mixed' else 'running' if plan.running else 'full',
               density))


if __name__ == '__main__':
    main()
