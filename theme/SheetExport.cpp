/*
 * Exports chosen pictures as one PNG with a layout file beside it. ExportSheet resolves the ids,
 * has the cells laid out, and lets the PNG encoder pull the pixels through SheetRows one row at a
 * time, so the whole sheet is never held as raw pixels here. Cell number n of the layout belongs
 * to picture number n, and both lists must stay unchanged while rows are drawn. Nothing is staged
 * until the encoding has succeeded and was not cancelled.
 */
#include "theme/SheetExport.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <unordered_set>

#include "model/SafeSave.h"
#include "pixels/PictureCodec.h"
#include "png/PngExport.h"

namespace tessel {

namespace {

constexpr size_t kRgbaBytes = 4;

// The cells of one row of the sheet.
struct CellRow {
    uint32_t top = 0;
    std::vector<size_t> cells;  // indices in the layout and in the pictures
};

// Only neighbouring cells with the same `y` are joined, so this relies on the layout listing its
// cells from top to bottom.
std::vector<CellRow> RowsOf(const SheetLayout& layout) {
    std::vector<CellRow> rows;
    for (size_t index = 0; index < layout.cells.size(); ++index) {
        const uint32_t top = layout.cells[index].y;
        if (rows.empty() || rows.back().top != top) {
            rows.push_back({top, {}});
        }
        rows.back().cells.push_back(index);
    }
    return rows;
}

// Draws the sheet row by row, as the PNG encoder asks for the rows, and tells the progress once
// a row of cells is done; once it is cancelled, the rest is left blank.
class SheetRows {
public:
    // Layout, pictures and progress are kept by reference and must outlive this object. The
    // decoding buffer is one sheet row wide and reused, so no cell may be wider than that.
    SheetRows(const SheetLayout& layout, const std::vector<PictureSource>& pictures,
              const ProgressCallback& progress)
        : m_layout(layout),
          m_pictures(pictures),
          m_rows(RowsOf(layout)),
          m_progress(progress),
          m_decoded(kSheetRowWidth) {}

    bool Cancelled() const { return m_cancelled; }

    // Has to be called with `y` rising from the top, because `m_next` only moves forward.
    void Fill(uint32_t y, uint8_t* row) {
        // Zero bytes are transparent pixels, which is what remains between cells, below short ones
        // and after a cancel.
        std::memset(row, 0, size_t{m_layout.width} * kRgbaBytes);
        while (m_next < m_rows.size() && m_rows[m_next].top <= y) {
            // Told before `m_current` moves, so that the row of cells just finished is the one
            // counted.
            Tell();
            m_current = m_next++;
        }
        if (m_cancelled || m_current >= m_rows.size()) {
            return;
        }
        for (const size_t index : m_rows[m_current].cells) {
            const SheetCell& cell = m_layout.cells[index];
            // The cell starts at or above `y`, so the subtraction cannot wrap. A cell at 40 with
            // height 16 covers rows 40 to 55; at 56 the difference is 16 and it is passed over
            // while taller neighbours go on.
            if (y - cell.y >= cell.height) {
                continue;
            }
            const PictureSource& picture = m_pictures[index];
            DecodePictureRow(*picture.format, *picture.record, y - cell.y, m_decoded.data());
            uint8_t* out = row + size_t{cell.x} * kRgbaBytes;
            for (uint32_t x = 0; x < cell.width; ++x) {
                out[0] = m_decoded[x].red;
                out[1] = m_decoded[x].green;
                out[2] = m_decoded[x].blue;
                out[3] = m_decoded[x].alpha;
                out += kRgbaBytes;
            }
        }
        // No further row of cells will come to trigger the report for the last one, so the sheet's
        // last pixel row does it.
        if (y + 1 == m_layout.height) {
            Tell();
        }
    }

private:
    // The cells of the row before the current one are done.
    void Tell() {
        // With rows of 3 and 2 cells the reports are 0, 3 and 5 of 5; the first counts nothing
        // because no row is current yet.
        if (m_current < m_rows.size()) {
            m_done += m_rows[m_current].cells.size();
        }
        if (!m_cancelled && m_progress && !m_progress(m_done, m_layout.cells.size())) {
            // A refusal at the final report is ignored, since by then every cell is drawn. After a
            // cancel the callback is not asked again.
            m_cancelled = m_done < m_layout.cells.size();
        }
    }

    const SheetLayout& m_layout;
    const std::vector<PictureSource>& m_pictures;
    std::vector<CellRow> m_rows;
    const ProgressCallback& m_progress;
    std::vector<Argb8> m_decoded;
    size_t m_next = 0;
    // SIZE_MAX is beyond any row index and means that no row of cells has begun.
    size_t m_current = SIZE_MAX;
    size_t m_done = 0;
    bool m_cancelled = false;
};

}  // namespace

Expected<ExportedSheet> ExportSheet(const FirmwareImage& firmware, const std::vector<uint32_t>& ids,
                                    PictureFormats formats, const std::string& sheetPath,
                                    const ProgressCallback& progress) {
    // Its layout would be renamed over it last, leaving no sheet.
    if (IsLayoutName(sheetPath)) {
        return Failure(ErrorCode::kSheetNamedLikeLayout, sheetPath);
    }
    ExportedSheet exported;
    std::vector<PictureSource> pictures;
    std::unordered_set<uint32_t> listed;
    for (const uint32_t id : ids) {
        const PictureSource picture = ResolvePicture(firmware, id, formats);
        // An id that does not resolve is skipped without a report, and a repeated one keeps its
        // first place. Being listed before the size is checked, an empty picture that is asked for
        // twice is reported once.
        if (!picture.ok() || !listed.insert(id).second) {
            continue;
        }
        if (picture.record->width == 0 || picture.record->height == 0) {
            Error empty(ErrorCode::kEmptyPicture, {});
            empty.picture = id;
            exported.passedOver.push_back(std::move(empty));
            continue;
        }
        pictures.push_back(picture);
    }
    if (pictures.empty()) {
        return Failure(ErrorCode::kNothingToExport, sheetPath);
    }
    exported.layout = LayOutSheet(pictures);
    SheetRows rows(exported.layout, pictures, progress);
    const Expected<std::vector<uint8_t>> png = EncodeRgbaPng(
        exported.layout.width, exported.layout.height,
        [&rows](uint32_t y, uint8_t* row) { rows.Fill(y, row); }, sheetPath);
    if (!png) {
        return Failure(png.error());
    }
    // The encoder runs to its end even after a cancel, on blank rows, so the incomplete PNG must
    // be dropped here. A cancel is returned as a result with its flag set, not as an error.
    if (rows.Cancelled()) {
        exported.cancelled = true;
        return exported;
    }
    const std::string layoutPath = LayoutPathFor(sheetPath);
    const std::string text = LayoutText(exported.layout);
    // Both flushed to disk together, then put in place: the sheet first, then its layout.
    const SafeFileBatch batch;
    std::vector<StagedFile> staged;
    // The cast gives both tuples the same type, which the braced list needs. Both files are staged
    // before Commit is called, so a layout that cannot be staged does not leave a new sheet in
    // place without it.
    for (const auto& [path, bytes, length] :
         {std::tuple{sheetPath, png->data(), png->size()},
          std::tuple{layoutPath, reinterpret_cast<const uint8_t*>(text.data()), text.size()}}) {
        Expected<StagedFile> file = batch.Stage(path, bytes, length);
        if (!file) {
            return Failure(file.error());
        }
        staged.push_back(std::move(*file));
    }
    const Expected<void> committed = SafeFileBatch::Commit(staged);
    if (!committed) {
        return Failure(committed.error());
    }
    return exported;
}

}  // namespace tessel
