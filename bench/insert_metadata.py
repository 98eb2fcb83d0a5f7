#!/usr/bin/env python3
"""Puts a photo's metadata after the start of picture of JPEG files, as cameras and editors write it.

  bench/insert_metadata.py SIZE OUT_DIR FILE.jpg [FILE.jpg ...]

Writes each FILE to OUT_DIR under its own name with SIZE bytes of metadata before its frame header
(0: the file as it is). At least 95k: an EXIF segment with maker notes (12 KB), an XMP packet
(20 KB) and an ICC profile of 64 KB over two APP2 segments, then, for a larger SIZE, the rest as an
editor's document history in Extended XMP: APP1 segments of at most 65,400 bytes of the packet,
each with its digest, its whole length and its offset (as Photoshop writes a history of hundreds
of kilobytes). SIZE takes k and m (1024 and 1024 * 1024); the metadata comes within a segment's
header of SIZE. The files' own segments (JFIF, tables, frame, scans) follow unchanged.
"""
import os, struct, sys

FILLER = b'<rdf:li stEvt:action="saved" stEvt:when="2026-12-15T02:25:00Z"/>\n'


def segment(marker, head, body_bytes):
    body = head + (FILLER * (body_bytes // len(FILLER) + 1))[:max(0, body_bytes - len(head))]
    assert len(body) + 2 <= 0xFFFF
    return bytes([0xFF, marker]) + struct.pack('>H', len(body) + 2) + body


def photo_metadata():
    out = segment(0xE1, b'Exif\0\0II*\0' + struct.pack('<I', 8), 12 * 1024)
    out += segment(0xE1, b'http://ns.adobe.com/xap/1.0/\0<?xpacket begin="" id="W5M0MpCehiHzreSzNTczkc9d"?>',
                   20 * 1024)
    icc, chunk = 64 * 1024, 65519 - 14
    parts = (icc + chunk - 1) // chunk
    for n, at in enumerate(range(0, icc, chunk)):
        out += segment(0xE2, b'ICC_PROFILE\0' + bytes([n + 1, parts]), 14 + min(chunk, icc - at))
    return out


def extended_xmp(total):
    out = b''
    for at in range(0, total, 65400):
        head = (b'http://ns.adobe.com/xmp/extension/\0' + b'0123456789ABCDEF0123456789ABCDEF' +
                struct.pack('>II', total, at))
        out += segment(0xE1, head, len(head) + min(65400, total - at))
    return out


def metadata(size):
    if size == 0: return b''
    out = photo_metadata()
    if size > len(out): out += extended_xmp(size - len(out))
    return out


def parse_size(text):
    text = text.lower()
    scale = {'k': 1024, 'm': 1024 * 1024}.get(text[-1:], 1)
    return int(float(text.rstrip('km')) * scale)


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    size, out_dir, files = parse_size(sys.argv[1]), sys.argv[2], sys.argv[3:]
    os.makedirs(out_dir, exist_ok=True)
    extra = metadata(size)
    for f in files:
        data = open(f, 'rb').read()
        if data[:2] != b'\xff\xd8': sys.exit(f'{f}: not a JPEG file')
        with open(os.path.join(out_dir, os.path.basename(f)), 'wb') as out:
            out.write(data[:2] + extra + data[2:])


if __name__ == '__main__':
    main()
