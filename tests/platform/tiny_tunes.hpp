// Small valid XM modules and PSID tunes built in memory, so the kits can be tried without content.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace tiny {

inline void put_le16(std::vector<uint8_t>& out, unsigned v)
{
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

inline void put_le32(std::vector<uint8_t>& out, uint32_t v)
{
    put_le16(out, v & 0xFFFF);
    put_le16(out, v >> 16);
}

inline void put_be16(std::vector<uint8_t>& out, unsigned v)
{
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    out.push_back(static_cast<uint8_t>(v & 0xFF));
}

inline void put_text(std::vector<uint8_t>& out, const std::string& text, size_t width)
{
    for (size_t i = 0; i < width; ++i)
        out.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
}

// One pattern of 16 rows on two channels; row 0 strikes `note` (1 = C-0) with a looped square wave.
inline std::vector<uint8_t> xm_module(int note, int bpm)
{
    std::vector<uint8_t> xm;
    put_text(xm, "Extended Module: ", 17);
    put_text(xm, "tiny test", 20);
    xm.push_back(0x1A);
    put_text(xm, "VELDRANE TEST", 20);
    put_le16(xm, 0x0104);
    put_le32(xm, 276);  // header size, counted from this field
    put_le16(xm, 1);    // song length
    put_le16(xm, 0);    // restart position
    put_le16(xm, 2);    // channels
    put_le16(xm, 1);    // patterns
    put_le16(xm, 1);    // instruments
    put_le16(xm, 1);    // linear frequency table
    put_le16(xm, 6);    // tempo
    put_le16(xm, static_cast<unsigned>(bpm));
    for (int i = 0; i < 256; ++i)
        xm.push_back(0);

    const int rows = 16;
    std::vector<uint8_t> cells = {static_cast<uint8_t>(note), 1, 0, 0, 0};
    for (int i = 1; i < rows * 2; ++i)
        cells.push_back(0x80);  // packed empty cell
    put_le32(xm, 9);
    xm.push_back(0);
    put_le16(xm, rows);
    put_le16(xm, static_cast<unsigned>(cells.size()));
    xm.insert(xm.end(), cells.begin(), cells.end());

    const int length = 64;
    put_le32(xm, 263);
    put_text(xm, "square", 22);
    xm.push_back(0);
    put_le16(xm, 1);   // samples
    put_le32(xm, 40);  // sample header size
    for (int i = 0; i < 96 + 48 + 48 + 14; ++i)
        xm.push_back(0);
    put_le16(xm, 0);  // fade-out
    for (int i = 0; i < 22; ++i)
        xm.push_back(0);

    put_le32(xm, length);
    put_le32(xm, 0);
    put_le32(xm, length);
    xm.push_back(64);   // volume
    xm.push_back(0);    // finetune
    xm.push_back(1);    // forward loop, 8-bit
    xm.push_back(128);  // panning
    xm.push_back(0);    // relative note
    xm.push_back(0);
    put_text(xm, "square", 22);
    int8_t previous = 0;
    for (int i = 0; i < length; ++i) {
        const int8_t value = (i % 32) < 16 ? 64 : -64;
        xm.push_back(static_cast<uint8_t>(value - previous));  // samples are stored as deltas
        previous = value;
    }
    return xm;
}

// A PSID v2 tune with `songs` songs whose init routine stores (A | $10) into $D418,
// so the sub-tune number the init received can be read back from the SID's registers.
inline std::vector<uint8_t> psid_tune(int songs, int start_song)
{
    std::vector<uint8_t> sid;
    put_text(sid, "PSID", 4);
    put_be16(sid, 2);       // version
    put_be16(sid, 0x7C);    // data offset
    put_be16(sid, 0);       // load address taken from the data
    put_be16(sid, 0x1000);  // init
    put_be16(sid, 0x1006);  // play
    put_be16(sid, static_cast<unsigned>(songs));
    put_be16(sid, static_cast<unsigned>(start_song));
    put_be16(sid, 0);  // speed: every song on the vertical blank
    put_be16(sid, 0);
    put_text(sid, "Tiny Test", 32);
    put_text(sid, "Nobody", 32);
    put_text(sid, "2024 Test", 32);
    put_be16(sid, 0);  // flags
    sid.push_back(0);  // start page
    sid.push_back(0);  // page length
    put_be16(sid, 0);  // reserved
    const uint8_t code[] = {
        0x00, 0x10,        // load address $1000
        0x09, 0x10,        // init: ORA #$10
        0x8D, 0x18, 0xD4,  //       STA $D418
        0x60,              //       RTS
        0x60,              // play: RTS
    };
    sid.insert(sid.end(), std::begin(code), std::end(code));
    return sid;
}

}  // namespace tiny
