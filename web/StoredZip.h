#pragma once

// A ZIP file of stored entries, written in memory: how Export All PNGs hands a folder of PNG
// files to a browser, which can save one file at a time. PNG files are compressed already, so
// they are stored as they are. Entries carry no date, so the same pictures make the same bytes.

#include <cstdint>
#include <string>
#include <vector>

namespace tessel::web {

class StoredZip {
public:
    // `name` must be ASCII and unique in the file; `bytes` below 4 GiB, as the whole file.
    void Add(const std::string& name, const std::vector<uint8_t>& bytes);
    // The whole ZIP file: the entries, then their central directory.
    std::vector<uint8_t> Finish();

private:
    struct Entry {
        std::string name;
        uint32_t crc = 0;
        uint32_t size = 0;
        uint32_t offset = 0;
    };

    void EntryFields(const Entry& entry);
    void Le16(std::vector<uint8_t>& out, uint32_t value) const;
    void Le32(std::vector<uint8_t>& out, uint32_t value) const;

    std::vector<uint8_t> m_bytes;
    std::vector<Entry> m_entries;
};

}  // namespace tessel::web
