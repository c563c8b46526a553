/*
 * Reads zip archives through libzip under fixed limits, and builds new ones in memory. Open takes
 * a file and OpenBytes a caller's buffer; each wraps it in a libzip source, opens that read-only
 * and runs ReadDirectory, and the caller gets an object only if that pass succeeds. Find and Read
 * then rely on the entry list it filled: Read unpacks by the stored index into a buffer whose size
 * was already held to the limit. ZipMembers goes the other way and shares no state with the
 * reader: it writes an archive into a libzip buffer source, then copies the finished bytes out.
 */
#include "theme/ThemeArchive.h"

#include <zip.h>

#include <algorithm>
#include <new>
#include <unordered_set>

#include "model/FileKind.h"

namespace tessel {

namespace {

// libzip's own account of an error it reported through `error`, which is then finished.
std::string ReasonOf(zip_error_t& error) {
    // The text belongs to `error`, so it is copied before zip_error_fini releases it.
    std::string reason = zip_error_strerror(&error);
    zip_error_fini(&error);
    return reason;
}

// A name that unpacks into the folder it is unpacked in, on every system: no folder of its own,
// no way up, no absolute path, no drive or stream of Windows, nothing a terminal would act on.
bool IsSafeEntryName(const std::string& name) {
    // Only the whole names "." and ".." are refused: "..png" passes, as without a separator its
    // dots lead nowhere.
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be -61, fall below 0x20 and be
        // refused as a control character; the cast keeps such names usable.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F || c == '/' || c == '\\' || c == ':';
    });
}

Error EntryError(ErrorCode code, const std::string& path, const std::string& entry,
                 std::string reason = {}) {
    Error error(code, path, std::move(reason));
    error.entry = entry;
    return error;
}

// What a zip that libzip would not open is: the same name twice, which it refuses as it reads
// the directory, or no zip at all.
tl::unexpected<Error> RefusedArchive(const std::string& path, zip_error_t& error) {
    // Taken before the branches, since each of them finishes `error`: two through ReasonOf, the
    // duplicate one directly because it reports no reason.
    const int code = zip_error_code_zip(&error);
    if (code == ZIP_ER_OPEN || code == ZIP_ER_READ) {
        return Failure(ErrorCode::kCannotOpen, path, ReasonOf(error));
    }
    if (code == ZIP_ER_EXISTS) {
        zip_error_fini(&error);
        return Failure(ErrorCode::kThemeDuplicateName, path);
    }
    return Failure(ErrorCode::kThemeNotZip, path, ReasonOf(error));
}

// Owns a zip_source_t until libzip takes it over.
struct SourceOwner {
    // Null once libzip owns the source, which makes the destructor do nothing.
    zip_source_t* source;
    ~SourceOwner() {
        if (source != nullptr) {
            zip_source_free(source);
        }
    }
};

}  // namespace

void ThemeArchive::Closer::operator()(zip* archive) const {
    // Opened read-only: nothing to write back.
    zip_discard(archive);
}

ThemeArchive::ThemeArchive(std::string path, zip* archive)
    : m_path(std::move(path)), m_archive(archive) {}
ThemeArchive::ThemeArchive(ThemeArchive&&) noexcept = default;
ThemeArchive& ThemeArchive::operator=(ThemeArchive&&) noexcept = default;
ThemeArchive::~ThemeArchive() = default;

Expected<ThemeArchive> ThemeArchive::Open(const std::string& path) {
    // A named pipe would make the open wait for a writer; it is no file to read.
    if (!IsReadableFileKind(path)) {
        return Failure(ErrorCode::kCannotOpen, path, Cause::kNotRegularFile);
    }
    zip_error_t error;
    zip_error_init(&error);
    // Start 0 and length -1 stand for the whole file.
    SourceOwner source{zip_source_file_create(path.c_str(), 0, -1, &error)};
    if (source.source == nullptr) {
        return Failure(ErrorCode::kCannotOpen, path, ReasonOf(error));
    }
    zip* archive = zip_open_from_source(source.source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (archive == nullptr) {
        const bool unopenable =
            zip_error_code_zip(&error) == ZIP_ER_OPEN || zip_error_code_zip(&error) == ZIP_ER_READ;
        return Failure(unopenable ? ErrorCode::kCannotOpen : ErrorCode::kThemeNotZip, path,
                       ReasonOf(error));
    }
    // The opened archive now owns the source and frees it when discarded; a pointer left here
    // would free it a second time.
    source.source = nullptr;
    zip_error_fini(&error);
    // From here the handle belongs to `theme`, so the early return after a refused directory
    // discards it through Closer.
    ThemeArchive theme(path, archive);
    const Expected<void> read = theme.ReadDirectory();
    if (!read) {
        return Failure(read.error());
    }
    return theme;
}

Expected<ThemeArchive> ThemeArchive::OpenBytes(const uint8_t* data, size_t size,
                                               const std::string& name) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free `data`. It keeps reading from that memory whenever an entry
    // is unpacked, hence the rule that the bytes outlive the reader.
    SourceOwner source{zip_source_buffer_create(data, size, 0, &error)};
    if (source.source == nullptr) {
        return Failure(ErrorCode::kOutOfMemory, name, ReasonOf(error));
    }
    zip* archive = zip_open_from_source(source.source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (archive == nullptr) {
        return RefusedArchive(name, error);
    }
    source.source = nullptr;
    zip_error_fini(&error);
    ThemeArchive theme(name, archive);
    const Expected<void> read = theme.ReadDirectory();
    if (!read) {
        return Failure(read.error());
    }
    return theme;
}

// Everything is judged from the directory, before any entry is unpacked.
Expected<void> ThemeArchive::ReadDirectory() {
    const zip_int64_t count = zip_get_num_entries(m_archive.get(), 0);
    if (count < 0) {
        return Failure(ErrorCode::kThemeNotZip, m_path, zip_strerror(m_archive.get()));
    }
    // Tested before the reserve and the loop, so the number an archive declares cannot by itself
    // ask for more than 65,537 places.
    if (static_cast<uint64_t>(count) > kMaxThemeEntries) {
        return Failure(ErrorCode::kThemeTooManyFiles, m_path);
    }
    std::unordered_set<std::string> names;
    uint64_t total = 0;
    m_entries.reserve(static_cast<size_t>(count));
    for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        // The raw flag returns the name as stored, with no guess at its encoding, so the checks
        // below see the same bytes that Find compares later.
        if (zip_stat_index(m_archive.get(), index, ZIP_FL_ENC_RAW, &stat) != 0) {
            return Failure(ErrorCode::kThemeNotZip, m_path, zip_strerror(m_archive.get()));
        }
        constexpr zip_uint64_t kNeeded = ZIP_STAT_NAME | ZIP_STAT_SIZE | ZIP_STAT_CRC;
        // A field of `stat` means something only when its bit in `valid` is set, so a missing size
        // must not be read as 0.
        if ((stat.valid & kNeeded) != kNeeded || stat.name == nullptr) {
            return Failure(ErrorCode::kThemeNotZip, m_path, Cause::kEntryWithoutNameOrSize);
        }
        // The name is copied because stat.name points into memory of libzip. The index is kept so
        // that Read opens this very entry without a second search by name.
        ThemeArchiveEntry entry{stat.name, stat.size, stat.crc, index};
        if (!IsSafeEntryName(entry.name)) {
            return Failure(EntryError(ErrorCode::kThemeUnsafeName, m_path, entry.name));
        }
        // Unique names are relied on later: ThemeFile maps each name to one entry.
        if (!names.insert(entry.name).second) {
            return Failure(EntryError(ErrorCode::kThemeDuplicateName, m_path, entry.name));
        }
        // Must come before the sum: with each size at most 64 MiB and the total at most 1 GiB
        // before each addition, `total` cannot wrap around.
        if (entry.size > kMaxThemeEntryBytes) {
            return Failure(EntryError(ErrorCode::kThemeEntryTooLarge, m_path, entry.name));
        }
        total += entry.size;
        // Sixteen entries of 64 MiB make exactly 1 GiB and pass; one byte more is refused.
        if (total > kMaxThemeBytes) {
            return Failure(ErrorCode::kThemeTooLarge, m_path);
        }
        m_entries.push_back(std::move(entry));
    }
    return {};
}

// Scans the list from the start, so it suits single lookups. The pointer leads into m_entries and
// is good only as long as that list is.
const ThemeArchiveEntry* ThemeArchive::Find(const std::string& name) const {
    const auto found =
        std::find_if(m_entries.begin(), m_entries.end(),
                     [&name](const ThemeArchiveEntry& entry) { return entry.name == name; });
    return found == m_entries.end() ? nullptr : &*found;
}

// `entry` must come from this archive's own list: its size sets the buffer and its index picks
// what is opened, and neither is checked again here.
Expected<std::vector<uint8_t>> ThemeArchive::Read(const ThemeArchiveEntry& entry) const {
    std::vector<uint8_t> bytes;
    try {
        // Bounded by the directory's check; one byte more tells an entry that goes on.
        bytes.resize(static_cast<size_t>(entry.size) + 1);
    } catch (const std::bad_alloc&) {
        return Failure(EntryError(ErrorCode::kOutOfMemory, m_path, entry.name));
    }
    zip_file_t* file = zip_fopen_index(m_archive.get(), entry.index, 0);
    if (file == nullptr) {
        return Failure(EntryError(ErrorCode::kThemeEntryDamaged, m_path, entry.name,
                                  zip_strerror(m_archive.get())));
    }
    size_t filled = 0;
    std::string failure;
    // zip_fread may return less than asked, so it is called until the buffer is full or the entry
    // ends. The spare byte also forces a read past the last expected one, and it is on reaching
    // the end that libzip compares the CRC. For a size of 5 the buffer has 6 bytes: 5 are filled,
    // then the next read returns 0.
    while (filled < bytes.size()) {
        const zip_int64_t read = zip_fread(file, bytes.data() + filled, bytes.size() - filled);
        if (read < 0) {
            // Copied now, because zip_fclose below frees the file and its error text.
            failure = zip_file_strerror(file);
            break;
        }
        if (read == 0) {
            break;
        }
        filled += static_cast<size_t>(read);
    }
    zip_fclose(file);
    if (!failure.empty()) {
        return Failure(EntryError(ErrorCode::kThemeEntryDamaged, m_path, entry.name, failure));
    }
    // With a declared size of 5, 6 filled bytes mean that the entry goes on and 4 that it ended
    // early.
    if (filled != entry.size) {
        Error damaged = EntryError(ErrorCode::kThemeEntryDamaged, m_path, entry.name);
        damaged.cause = filled > entry.size ? Cause::kUnpacksToMore : Cause::kUnpacksToLess;
        return Failure(std::move(damaged));
    }
    // Drops the spare byte.
    bytes.resize(filled);
    return bytes;
}

Expected<std::vector<uint8_t>> ZipMembers(const std::vector<ArchiveMember>& members) {
    zip_error_t error;
    zip_error_init(&error);
    SourceOwner buffer{zip_source_buffer_create(nullptr, 0, 0, &error)};
    if (buffer.source == nullptr) {
        return Failure(ErrorCode::kCannotWrite, {}, ReasonOf(error));
    }
    // Kept past the archive's close, which writes into it.
    zip_source_keep(buffer.source);
    zip* archive = zip_open_from_source(buffer.source, ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        return Failure(ErrorCode::kCannotWrite, {}, ReasonOf(error));
    }
    zip_error_fini(&error);
    // Gives up on the archive at any step. The reason is copied first, since zip_discard frees the
    // archive that holds it.
    const auto abandon = [archive] {
        std::string reason = zip_strerror(archive);
        zip_discard(archive);
        return Failure(ErrorCode::kCannotWrite, {}, std::move(reason));
    };
    for (const ArchiveMember& member : members) {
        // Only points at the member's bytes. They are read when zip_close writes the archive, so
        // they must stay alive and unchanged until then.
        zip_source_t* source =
            zip_source_buffer(archive, member.bytes->data(), member.bytes->size(), 0);
        if (source == nullptr) {
            return abandon();
        }
        const zip_int64_t index =
            zip_file_add(archive, member.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        // zip_file_add takes the source over only when it succeeds; after a failure it is still
        // ours to free.
        if (index < 0) {
            zip_source_free(source);
            return abandon();
        }
        if (zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                     member.compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) != 0) {
            return abandon();
        }
    }
    // A failed close leaves the archive open, so it still has to be discarded.
    if (zip_close(archive) != 0) {
        return abandon();
    }
    // The archive is in the buffer now.
    zip_source_t* source = buffer.source;
    std::vector<uint8_t> bytes;
    if (zip_source_open(source) != 0) {
        return Failure(ErrorCode::kCannotWrite, {}, zip_error_strerror(zip_source_error(source)));
    }
    // The length is found by seeking to the end and asking for the position; -1 carries a failed
    // seek into the next test, so nothing is sized from it.
    bool read = zip_source_seek(source, 0, SEEK_END) == 0;
    const zip_int64_t size = read ? zip_source_tell(source) : -1;
    read = size >= 0 && zip_source_seek(source, 0, SEEK_SET) == 0;
    if (read) {
        bytes.resize(static_cast<size_t>(size));
        read = zip_source_read(source, bytes.data(), bytes.size()) == size;
    }
    // Taken before the source is closed. A read shorter than `size` counts as a failure too.
    std::string reason = read ? std::string() : zip_error_strerror(zip_source_error(source));
    zip_source_close(source);
    if (!read) {
        return Failure(ErrorCode::kCannotWrite, {}, std::move(reason));
    }
    return bytes;
}

}  // namespace tessel
