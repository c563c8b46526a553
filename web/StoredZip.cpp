#include "web/StoredZip.h"

#include <zlib.h>

namespace tessel::web {

namespace {

constexpr uint32_t kLocalHeaderMagic = 0x04034B50;
constexpr uint32_t kCentralHeaderMagic = 0x02014B50;
constexpr uint32_t kEndOfDirectoryMagic = 0x06054B50;
// Version 2.0: what an unzip needs for stored entries in folders.
constexpr uint32_t kVersionNeeded = 20;
constexpr uint32_t kStored = 0;
// 1980-01-01 00:00, the earliest time the format can say.
constexpr uint32_t kDosTime = 0;
constexpr uint32_t kDosDate = (0 << 9) | (1 << 5) | 1;
// The names are UTF-8 (bit 11).
constexpr uint32_t kUtf8Names = 1u << 11;

}  // namespace

void StoredZip::Le16(std::vector<uint8_t>& out, uint32_t value) const {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void StoredZip::Le32(std::vector<uint8_t>& out, uint32_t value) const {
    Le16(out, value & 0xFFFF);
    Le16(out, value >> 16);
}

// What the local header and the central directory both say of an entry, in the same order.
void StoredZip::EntryFields(const Entry& entry) {
    Le16(m_bytes, kVersionNeeded);
    Le16(m_bytes, kUtf8Names);
    Le16(m_bytes, kStored);
    Le16(m_bytes, kDosTime);
    Le16(m_bytes, kDosDate);
    Le32(m_bytes, entry.crc);
    Le32(m_bytes, entry.size);  // compressed
    Le32(m_bytes, entry.size);
    Le16(m_bytes, static_cast<uint32_t>(entry.name.size()));
}

void StoredZip::Add(const std::string& name, const std::vector<uint8_t>& bytes) {
    Entry entry;
    entry.name = name;
    entry.size = static_cast<uint32_t>(bytes.size());
    entry.crc = static_cast<uint32_t>(
        crc32(crc32(0, nullptr, 0), bytes.data(), static_cast<uInt>(bytes.size())));
    entry.offset = static_cast<uint32_t>(m_bytes.size());
    Le32(m_bytes, kLocalHeaderMagic);
    EntryFields(entry);
    Le16(m_bytes, 0);  // extra field
    m_bytes.insert(m_bytes.end(), name.begin(), name.end());
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    m_entries.push_back(entry);
}

std::vector<uint8_t> StoredZip::Finish() {
    const auto directoryOffset = static_cast<uint32_t>(m_bytes.size());
    for (const Entry& entry : m_entries) {
        Le32(m_bytes, kCentralHeaderMagic);
        Le16(m_bytes, kVersionNeeded);  // made by
        EntryFields(entry);
        Le16(m_bytes, 0);  // extra field
        Le16(m_bytes, 0);  // comment
        Le16(m_bytes, 0);  // disk
        Le16(m_bytes, 0);  // internal attributes
        Le32(m_bytes, 0);  // external attributes
        Le32(m_bytes, entry.offset);
        m_bytes.insert(m_bytes.end(), entry.name.begin(), entry.name.end());
    }
    const auto directorySize = static_cast<uint32_t>(m_bytes.size()) - directoryOffset;
    Le32(m_bytes, kEndOfDirectoryMagic);
    Le16(m_bytes, 0);
    Le16(m_bytes, 0);
    Le16(m_bytes, static_cast<uint32_t>(m_entries.size()));
    Le16(m_bytes, static_cast<uint32_t>(m_entries.size()));
    Le32(m_bytes, directorySize);
    Le32(m_bytes, directoryOffset);
    Le16(m_bytes, 0);
    return std::move(m_bytes);
}

}  // namespace tessel::web
