/*
 * Turns an Error into the sentences shown for it. Two constant tables, one row for each error code
 * and one for each cause, hold untranslated sentences together with the fields that fill their
 * placeholders. A message is made by choosing a variant from the code's row, translating it, then
 * filling in values taken from the error, the Telling or the program's limits. Reasons take the
 * same path through the table of causes, and a message may contain one. The detail is worked out
 * against the chosen message, so callers pass the same Telling for both.
 */
#include "texts/ErrorTexts.h"

#include <array>
#include <cstddef>
#include <new>
#include <vector>

#include "pixels/FitToSize.h"
#include "texts/Filling.h"
#include "texts/SharedTexts.h"
#include "theme/ThemeArchive.h"
#include "theme/ThemeManifest.h"

namespace tessel::texts {

namespace {

// What fills a placeholder of a sentence.
enum class Field {
    // Error::path as it stands; unlike kEntry it does not go through Printable.
    kPath,
    // Error::picture, or 0 when the error carries none.
    kPicture,
    // The reason in words (ReasonOf).
    kReason,
    // This and kTarget come from the caller's Telling, not from the error.
    kOriginal,
    kTarget,
    // Error::sizes' first size. The sheet and cell sentences use it too, for the sheet's own size
    // and for the cell's.
    kPngSize,
    // kMaxFitSide, read from the fitting code so that the sentence follows the limit when it
    // changes.
    kSideLimit,
    // Of a Cause's sentence: the file or folder it concerned, the system's own words, the chunk.
    kWhere,
    // Error::reason word for word, never translated. For a theme of a newer version it carries the
    // version instead of a system message.
    kSystemReason,
    // The three chunk fields are read from Error::chunk and are used only by the sentence of
    // Cause::kChunkTooLong.
    kChunkType,
    kChunkLength,
    kChunkLimit,
    // A file inside a theme file or a field of a JSON file, any byte a terminal would act on
    // written as \xHH: the names come from anyone.
    kEntry,
    // The size that Error::sizes gives second: a layout's, a picture's beside its cell's.
    kPictureSize,
    // What a theme file may hold, and the version of theme files this program reads.
    kThemeFileLimit,
    // Both mebibyte limits are kept in bytes and divided for display, so one that is not a whole
    // number of MiB would be shown rounded down.
    kThemeMebibyteLimit,
    kEntryMebibyteLimit,
    kThemeVersion,
};

// The most placeholders one sentence may have. Raising it also takes another Say overload and a
// longer list of values in Said, which passes exactly three.
constexpr size_t kMostFields = 3;

// An untranslated text and its fields, in the order of its placeholders. A null text means that
// the row has no such variant. A value needed twice is listed twice: "picture %u ... no pic%u.png"
// takes kPicture two times.
struct Sentence {
    const char* text = nullptr;
    std::array<Field, kMostFields> fields{};
    size_t fieldCount = 0;

    // Stops at fieldCount because unused slots are zero-initialized, and zero is Field::kPath.
    // Searching the whole array would make a sentence with fewer than three fields appear to name
    // a path.
    bool Names(Field field) const {
        for (size_t i = 0; i < fieldCount; ++i) {
            if (fields[i] == field) {
                return true;
            }
        }
        return false;
    }
};

// The overloads set fieldCount to the number of fields they take, so a row cannot give a wrong
// count. That the placeholders in the text match the fields in number and order is left to whoever
// writes the row.
constexpr Sentence Say(const char* text) {
    return {text, {}, 0};
}
constexpr Sentence Say(const char* text, Field a) {
    return {text, {a}, 1};
}
constexpr Sentence Say(const char* text, Field a, Field b) {
    return {text, {a, b}, 2};
}
constexpr Sentence Say(const char* text, Field a, Field b, Field c) {
    return {text, {a, b, c}, 3};
}

// One row of the table of errors. Only `message` is needed by every code; MessageSentence and
// DetailOf recognise an absent variant by its null text.
struct ErrorWords {
    // Not used for the lookup, which goes by position; it is there for the compile-time check of
    // the table's order.
    ErrorCode code;
    Sentence message;
    // When the error names a picture and no file: a refusal of a PNG that was to replace the
    // picture names the PNG, one of the picture alone names it by its ID.
    Sentence ofPicture;
    // Naming::kChosenInDialog.
    Sentence ofChosen;
    // Said beside the message in place of the reason.
    Sentence detail;

    // Like the two methods after it, returns a changed copy, so calls can be chained inside a
    // constexpr table, in whatever order.
    constexpr ErrorWords OfPicture(Sentence said) const {
        ErrorWords words = *this;
        words.ofPicture = said;
        return words;
    }
    constexpr ErrorWords OfChosen(Sentence said) const {
        ErrorWords words = *this;
        words.ofChosen = said;
        return words;
    }
    constexpr ErrorWords Beside(Sentence said) const {
        ErrorWords words = *this;
        words.detail = said;
        return words;
    }
};

// Starts a row with its three variants absent; OfPicture, OfChosen and Beside add them.
constexpr ErrorWords Words(ErrorCode code, Sentence message) {
    return {code, message, {}, {}, {}};
}

// Shared by kFirmwareUnopenable and kCannotOpen, so both need just one entry in a catalogue. N_
// only marks the text for translation; the lookup happens in Said.
constexpr const char* kCouldNotOpen = N_("Could not open %s!");

// In the order of ErrorCode.
constexpr ErrorWords kErrorWords[] = {
    Words(ErrorCode::kFirmwareTooLarge,
          Say(N_("Invalid firmware! The file is larger than 4 GiB."))),
    Words(ErrorCode::kFirmwareTooShort,
          Say(N_("Invalid firmware! File doesn't meet minimum length requirements!"))),
    Words(ErrorCode::kFirmwareBadSignature,
          Say(N_("Invalid firmware! Signature at 0x100 is not '[hi]'"))),
    Words(ErrorCode::kFirmwareNoPartitions,
          Say(N_("Invalid Firmware! There aren't any partitions!"))),
    Words(ErrorCode::kFirmwareNoOsPartition, Say(N_("Invalid Firmware! There's no OS partition!"))),
    Words(ErrorCode::kFirmwareTooManyPictureRows,
          Say(N_("Invalid firmware! Its picture tables hold more rows than can be read."))),
    Words(ErrorCode::kFirmwareUnreadable, Say(N_("Invalid firmware! The file could not be read."))),
    Words(ErrorCode::kFirmwareShortRead,
          Say(N_("Invalid firmware! The file could not be read to its end."))),
    Words(ErrorCode::kFirmwareUnopenable, Say(kCouldNotOpen, Field::kPath))
        .OfChosen(Say(N_("Couldn't open the selected file."))),
    Words(ErrorCode::kFirmwareNotSaved, Say(kCouldntSaveFirmware)),
    Words(ErrorCode::kReadOnly, Say(N_("%s is read-only!"), Field::kPath))
        .Beside(Say(N_("its permissions do not allow writing it"))),
    Words(ErrorCode::kCannotOpen, Say(kCouldNotOpen, Field::kPath)),
    Words(ErrorCode::kCannotWrite, Say(N_("Could not write %s!"), Field::kPath)),
    Words(ErrorCode::kCannotWritePng,
          Say(N_("Could not write %s! (%s)"), Field::kPath, Field::kReason)),
    Words(ErrorCode::kPlacedButNotFlushed,
          Say(N_("%s was written, but its safety on power loss could not be confirmed!"),
              Field::kPath)),
    Words(ErrorCode::kCannotCreateFolder,
          Say(N_("Could not create the folder %s! (%s)"), Field::kPath, Field::kReason)),
    Words(ErrorCode::kCannotListFolder,
          Say(N_("Could not list %s! (%s)"), Field::kPath, Field::kReason))
        .OfChosen(Say(kCouldntFindPngs)),
    Words(ErrorCode::kCannotRemoveFile,
          Say(N_("Could not remove %s! (%s)"), Field::kPath, Field::kReason)),
    Words(ErrorCode::kOutOfMemory, Say(N_("Not enough memory to read %s!"), Field::kPath)),
    Words(ErrorCode::kPngNoReadStruct, Say(N_("Could not initialize libPNG! png_ptr == NULL"))),
    Words(ErrorCode::kPngNoInfoStruct, Say(N_("Could not initialize libPNG! info_ptr == NULL"))),
    Words(ErrorCode::kPngNoEndInfoStruct, Say(N_("Could not initialize libPNG! end_info == NULL"))),
    Words(ErrorCode::kNotPng, Say(N_("%s is an invalid PNG file!"), Field::kPath)),
    Words(ErrorCode::kDamagedPng,
          Say(N_("%s is a damaged PNG file! (%s)"), Field::kPath, Field::kReason)),
    // Beside the refusal of a PNG: which picture it named.
    Words(ErrorCode::kNoSuchPicture,
          Say(N_("%s is trying to overwrite a non-existant image!"), Field::kPath))
        .OfPicture(Say(N_("There is no picture %u!"), Field::kPicture))
        .Beside(Say(N_("The firmware has no picture %u."), Field::kPicture)),
    // Of a picture alone, the chosen formats are named (NotOfChosenFormats).
    Words(ErrorCode::kFormatNotChosen,
          Say(N_("%s is trying to overwrite a non-semitransparent image!"), Field::kPath)),
    Words(ErrorCode::kPixelsPastTheEnd,
          Say(N_("%s is trying to overwrite an image that reaches past the end of the firmware!"),
              Field::kPath))
        .OfPicture(Say(N_("Picture %u reaches past the end of the firmware!"), Field::kPicture)),
    Words(ErrorCode::kEmptyPicture,
          Say(N_("Picture %u is empty and cannot be written as a PNG!"), Field::kPicture)),
    Words(ErrorCode::kWrongSize, Say(N_("%s is not the right size!"), Field::kPath)),
    Words(ErrorCode::kTooLargeToFit,
          Say(N_("%s is larger than %u pixels on a side!"), Field::kPath, Field::kSideLimit))
        .Beside(Say(N_("The PNG is %s pixels; fitting takes PNGs of up to %u pixels on a side."),
                    Field::kPngSize, Field::kSideLimit)),
    // Beside: how the file's picture fared in the match, as the port names it.
    Words(ErrorCode::kNotInOriginal,
          Say(N_("%s names no picture of %s!"), Field::kPath, Field::kOriginal))
        .Beside(Say(N_("not in original"))),
    Words(ErrorCode::kMatchesNone,
          Say(N_("%s matches no picture of %s!"), Field::kPath, Field::kTarget))
        .Beside(Say(N_("missing"))),
    Words(ErrorCode::kMatchesSeveral,
          Say(N_("%s matches several pictures of %s!"), Field::kPath, Field::kTarget))
        .Beside(Say(N_("ambiguous"))),
    Words(ErrorCode::kThemeNotZip, Say(N_("%s is not a theme file!"), Field::kPath)),
    Words(ErrorCode::kThemeUnsafeName,
          Say(N_("%s holds a file named \"%s\", which would be unpacked outside the folder it is "
                 "unpacked in!"),
              Field::kPath, Field::kEntry)),
    Words(ErrorCode::kThemeDuplicateName,
          Say(N_("%s holds two files of the same name!"), Field::kPath)),
    Words(ErrorCode::kThemeUnexpectedEntry,
          Say(N_("%s holds %s, which its theme.json does not list!"), Field::kPath, Field::kEntry)),
    Words(ErrorCode::kThemeTooManyFiles,
          Say(N_("%s is too large to be a theme: it holds more than %s files!"), Field::kPath,
              Field::kThemeFileLimit)),
    Words(ErrorCode::kThemeTooLarge,
          Say(N_("%s is too large to be a theme: it would unpack to more than %s MiB!"),
              Field::kPath, Field::kThemeMebibyteLimit)),
    Words(ErrorCode::kThemeEntryTooLarge,
          Say(N_("%s is too large to be a theme: %s would unpack to more than %s MiB!"),
              Field::kPath, Field::kEntry, Field::kEntryMebibyteLimit)),
    Words(ErrorCode::kThemeNoManifest,
          Say(N_("%s is not a theme file: it holds no theme.json!"), Field::kPath)),
    Words(ErrorCode::kThemeManifestNotJson, Say(N_("%s has a damaged theme.json!"), Field::kPath)),
    Words(ErrorCode::kThemeManifestMalformed,
          Say(N_("%s has a damaged theme.json: %s is missing or wrong!"), Field::kPath,
              Field::kEntry)),
    // The version the file gives is its reason.
    Words(ErrorCode::kThemeNewerVersion,
          Say(N_("%s was made by a newer Tessel (theme version %s)!"), Field::kPath,
              Field::kSystemReason))
        .Beside(Say(N_("this Tessel reads themes up to version %s"), Field::kThemeVersion)),
    Words(ErrorCode::kThemePictureMissing,
          Say(N_("%s lists picture %u in its theme.json, but holds no pic%u.png!"), Field::kPath,
              Field::kPicture, Field::kPicture)),
    Words(ErrorCode::kThemeEntryDamaged,
          Say(N_("%s is damaged: %s cannot be unpacked!"), Field::kPath, Field::kEntry)),
    Words(ErrorCode::kSheetLayoutNotJson, Say(N_("%s is not a sheet's layout!"), Field::kPath)),
    Words(ErrorCode::kSheetLayoutMalformed,
          Say(N_("%s is damaged: %s is missing or wrong!"), Field::kPath, Field::kEntry)),
    Words(ErrorCode::kSheetSizeDiffers,
          Say(N_("%s is not the size its layout gives!"), Field::kPath))
        .Beside(Say(N_("The sheet is %s pixels; its layout gives %s."), Field::kPngSize,
                    Field::kPictureSize)),
    Words(ErrorCode::kCellNoPicture,
          Say(N_("%s has a cell for picture %u, which the firmware does not have!"), Field::kPath,
              Field::kPicture)),
    Words(ErrorCode::kCellWrongSize,
          Say(N_("%s has a cell for picture %u, but the firmware holds it at another size!"),
              Field::kPath, Field::kPicture))
        .Beside(Say(N_("The cell is %s pixels; the picture is %s."), Field::kPngSize,
                    Field::kPictureSize)),
    Words(ErrorCode::kCellWrongFormat,
          Say(N_("%s has a cell for picture %u, but the firmware holds it in another format!"),
              Field::kPath, Field::kPicture)),
    Words(ErrorCode::kSheetNamedLikeLayout,
          Say(N_("%s cannot hold a sheet: its layout would be written under the same name!"),
              Field::kPath)),
    Words(ErrorCode::kNothingToExport, Say(N_("There are no pictures to put on a sheet!"))),
    Words(ErrorCode::kUnexpected, Say(N_("The run stopped at an unexpected error!"))),
};

// One row of the table of causes. `reason` speaks of the file as "it", since the message around it
// has usually named the file already; `ofWhere` is for a cause that concerns another one.
struct CauseWords {
    Cause cause;
    Sentence reason;
    // When the cause names a file or folder of its own.
    Sentence ofWhere;
};

// In the order of Cause.
constexpr CauseWords kCauseWords[] = {
    // The system's or the library's words alone (ReasonOf).
    {Cause::kNone, {}, {}},
    {Cause::kNotRegularFile, Say(N_("it is not a regular file")),
     Say(N_("%s is not a regular file"), Field::kWhere)},
    {Cause::kDoesNotExist, Say(N_("it does not exist")), {}},
    {Cause::kIsFolder, Say(N_("it is a folder")), {}},
    {Cause::kIsNamedPipe, Say(N_("it is a named pipe")), {}},
    {Cause::kNotPermitted, Say(N_("you are not permitted to read it")), {}},
    {Cause::kNoFileName, Say(N_("no file name given")), {}},
    {Cause::kCreatingFileIn,
     Say(N_("cannot create a file in %s: %s"), Field::kWhere, Field::kSystemReason),
     {}},
    {Cause::kWriting, Say(N_("cannot write %s: %s"), Field::kWhere, Field::kSystemReason), {}},
    {Cause::kFlushingFolder,
     Say(N_("cannot flush the folder %s to disk: %s"), Field::kWhere, Field::kSystemReason),
     {}},
    {Cause::kOutOfMemory, Say(N_("out of memory")), {}},
    {Cause::kPngNotStarted, Say(N_("libpng could not be initialized")), {}},
    {Cause::kEndsTooEarly, Say(N_("the file ends too early")), {}},
    {Cause::kReadFailed, Say(N_("the file could not be read")), {}},
    {Cause::kLibraryGaveNoReason, Say(N_("unknown libpng error")), {}},
    // TRANSLATORS: The chunk's four letters, the bytes its header claims, and the most allowed.
    {Cause::kChunkTooLong,
     Say(N_("the %s chunk claims %s bytes, more than the %s allowed"), Field::kChunkType,
         Field::kChunkLength, Field::kChunkLimit),
     {}},
    {Cause::kUnexpectedRowLayout, Say(N_("unexpected row layout after the transforms")), {}},
    {Cause::kUnknownException, Say(N_("an exception of unknown type")), {}},
    {Cause::kUnpacksToMore, Say(N_("it unpacks to more than the archive says")), {}},
    {Cause::kUnpacksToLess, Say(N_("it unpacks to less than the archive says")), {}},
    {Cause::kEntryWithoutNameOrSize, Say(N_("a file in it has no name or size")), {}},
    {Cause::kNestedTooDeeply, Say(N_("it is nested too deeply")), {}},
    {Cause::kTooManyValues, Say(N_("it holds too many values")), {}},
    {Cause::kLargerThanAnyLayout, Say(N_("it is larger than any layout")), {}},
};

// Whether row i of `rows` is the row of the i-th value of its enumeration, for every value up to
// `last`, so that a value finds its row by its number.
template <typename Row, size_t kRows, typename Key>
constexpr bool EveryValueInOrder(const Row (&rows)[kRows], Key Row::*key, Key last) {
    // Two swapped rows are found here: with rows 3 and 4 exchanged, i = 3 meets the value 4 and
    // the check fails.
    for (size_t i = 0; i < kRows; ++i) {
        if (rows[i].*key != static_cast<Key>(i)) {
            return false;
        }
    }
    // Catches rows missing at the end, which the loop cannot see: if `last` is 5 there must be 6
    // rows, numbered 0 to 5.
    return kRows == static_cast<size_t>(last) + 1;
}
// WordsOf relies on this when it indexes without a bounds check. A code inserted without its row
// stops the build, provided kUnexpected stays the last code: a value added behind it lies outside
// what is checked. Whoever adds one there must name it here.
static_assert(EveryValueInOrder(kErrorWords, &ErrorWords::code, ErrorCode::kUnexpected),
              "every error code has its words, in the order of the codes");
// The same guard for the lookup in ReasonOf; the cause named here has to be the last of its
// enumeration.
static_assert(EveryValueInOrder(kCauseWords, &CauseWords::cause, Cause::kLargerThanAnyLayout),
              "every cause has its words, in the order of the causes");

constexpr uint64_t kBytesPerMebibyte = uint64_t{1} << 20;

// Replaces control bytes, those below 0x20 and 0x7F, by visible text: a line feed becomes the four
// characters \x0a. Bytes from 0x80 up pass unchanged, so names in UTF-8 keep their letters.
std::string Printable(const std::string& name) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const char c : name) {
        // Where char is signed, a byte such as 0xC3 is negative. Without the cast it would count
        // as below 0x20 and then index kDigits with a negative number.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            text += "\\x";
            // High half first: 0x1B gives '1', then 'b'.
            text += kDigits[byte >> 4];
            text += kDigits[byte & 0xF];
        } else {
            text += c;
        }
    }
    return text;
}

// Gives numbers as text too, because Fill receives strings for %u as well as for %s. A new Field
// needs a case here.
std::string ValueOf(Field field, const Error& error, const Translator& translator,
                    const Telling& telling) {
    switch (field) {
        case Field::kPath:
            return error.path;
        case Field::kPicture:
            // Rows that name a picture count on the error carrying one; 0 merely keeps an absent
            // ID from being an error of its own.
            return std::to_string(error.picture.value_or(0));
        case Field::kReason:
            // Leads back into Said by way of the table of causes. The recursion ends there because
            // no sentence of a cause has the field kReason; giving one that field would make it
            // endless.
            return ReasonOf(error, translator);
        case Field::kOriginal:
            return telling.original;
        case Field::kTarget:
            return telling.target;
        case Field::kPngSize:
            return SizeText(error.sizes.pngWidth, error.sizes.pngHeight);
        case Field::kSideLimit:
            return std::to_string(kMaxFitSide);
        case Field::kWhere:
            return error.where;
        case Field::kSystemReason:
            return error.reason;
        case Field::kChunkType:
            return error.chunk.type;
        case Field::kChunkLength:
            return std::to_string(error.chunk.length);
        case Field::kChunkLimit:
            return std::to_string(error.chunk.limit);
        case Field::kEntry:
            return Printable(error.entry);
        case Field::kPictureSize:
            return SizeText(error.sizes.pictureWidth, error.sizes.pictureHeight);
        case Field::kThemeFileLimit:
            return std::to_string(kMaxThemeEntries);
        case Field::kThemeMebibyteLimit:
            return std::to_string(kMaxThemeBytes / kBytesPerMebibyte);
        case Field::kEntryMebibyteLimit:
            return std::to_string(kMaxThemeEntryBytes / kBytesPerMebibyte);
        case Field::kThemeVersion:
            return std::to_string(kThemeVersion);
    }
    // Reached only by a value that is no enumerator. The switch has no default, which lets
    // compilers warn when a field lacks its case.
    return {};
}

// Makes the finished text of a sentence, which must have a non-null text; callers check the
// optional variants first.
std::string Said(const Sentence& sentence, const Error& error, const Translator& translator,
                 const Telling& telling) {
    // Slots beyond fieldCount stay empty strings; Fill is handed all three regardless.
    std::array<std::string, kMostFields> values;
    for (size_t i = 0; i < sentence.fieldCount; ++i) {
        values[i] = ValueOf(sentence.fields[i], error, translator, telling);
    }
    // Translated before it is filled: the catalogue knows the sentence with its placeholders, not
    // with a particular path or number in it.
    return Fill(translator.Translate(sentence.text), {values[0], values[1], values[2]});
}

// Finds the row by the code's number, so `code` must be one of the enumerators.
const ErrorWords& WordsOf(ErrorCode code) {
    return kErrorWords[static_cast<size_t>(code)];
}

// The sentence that says `error`, of the row's variants.
const Sentence& MessageSentence(const Error& error, const Telling& telling) {
    // The choice made in a dialog is tested first and wins over the picture's variant. For
    // kNoSuchPicture and picture 12, a path of pic12.png gives "pic12.png is trying to overwrite
    // ..."; an empty path gives "There is no picture 12!".
    const ErrorWords& words = WordsOf(error.code);
    if (telling.naming == Naming::kChosenInDialog && words.ofChosen.text != nullptr) {
        return words.ofChosen;
    }
    if (error.path.empty() && words.ofPicture.text != nullptr) {
        return words.ofPicture;
    }
    return words.message;
}

// A picture whose format is not among those chosen, naming the chosen formats: "Picture 7 is
// not an ARGB4444 picture!", "Picture 7 is neither an ARGB4444 nor an RGB565 picture!".
std::string NotOfChosenFormats(const Error& error, const Translator& translator) {
    // Each count of names has its own whole sentence, since languages differ in how they build
    // "neither ... nor".
    const std::string id = std::to_string(error.picture.value_or(0));
    const std::vector<std::string>& names = error.chosenFormats;
    if (names.size() == 1) {
        return Fill(translator.Translate(N_("Picture %u is not an %s picture!")), {id, names[0]});
    }
    if (names.size() == 2) {
        return Fill(translator.Translate(N_("Picture %u is neither an %s nor an %s picture!")),
                    {id, names[0], names[1]});
    }
    // The names of formats are the same in every language.
    std::string list;
    // Three names A, B and C become "A, B, C": the separator goes before a name only once the list
    // has something in it. An empty vector also arrives here and leaves the list empty.
    for (const std::string& name : names) {
        list += list.empty() ? name : ", " + name;
    }
    return Fill(translator.Translate(N_("Picture %u is of none of the formats %s!")), {id, list});
}

}  // namespace

// Two cases without a path are settled before the table is consulted, because their words do not
// come from a row.
std::string MessageOf(const Error& error, const Translator& translator, const Telling& telling) {
    // The row's only sentence begins with the path, so with an empty one the picture and the
    // chosen formats are named instead.
    if (error.code == ErrorCode::kFormatNotChosen && error.path.empty()) {
        return NotOfChosenFormats(error, translator);
    }
    // With no file to name, an allocation failure is said in the standard exception's own words.
    if (error.code == ErrorCode::kOutOfMemory && error.path.empty()) {
        // The text is the standard library's and is not translated. It is copied into the returned
        // string before the temporary exception is destroyed.
        return std::bad_alloc().what();
    }
    return Said(MessageSentence(error, telling), error, translator, telling);
}

// What to say beside the message, or an empty string when there is nothing to add. In order: the
// differing sizes, the row's own detail, nothing if the message already contains the reason, and
// otherwise the reason.
std::string DetailOf(const Error& error, const Translator& translator, const Telling& telling) {
    // Its detail compares two sizes and is worded by SizesDiffer, so the row has none.
    if (error.code == ErrorCode::kWrongSize) {
        return SizesDiffer(error.sizes, translator);
    }
    // Must be the variant that MessageOf chose, since what is left to say depends on what that one
    // names.
    const Sentence& message = MessageSentence(error, telling);
    if (const Sentence& detail = WordsOf(error.code).detail; detail.text != nullptr) {
        // A picture is named once, and only when the error knows which.
        const bool pictureUnsaid = error.picture.has_value() && !message.Names(Field::kPicture);
        // With kNoSuchPicture, a path and picture 12, the message names only the file, so "The
        // firmware has no picture 12." is added. Without a path the message has named the picture
        // and nothing is added. Details that name no picture are given every time. A row with a
        // detail never falls through to the reason.
        return !detail.Names(Field::kPicture) || pictureUnsaid
                   ? Said(detail, error, translator, telling)
                   : std::string();
    }
    // "Could not write %s! (%s)" has the reason in its brackets; returning it here would say it
    // twice.
    if (message.Names(Field::kReason)) {
        return {};
    }
    // For example "it is a folder" beside "Could not open ...!". Empty when the error has neither
    // a cause nor a reason.
    return ReasonOf(error, translator);
}

// Hands the same Telling to both halves, so that the detail is chosen for the very message it
// stands beside.
std::string MessageWithDetail(const Error& error, const Translator& translator,
                              const Telling& telling) {
    return WithDetail(MessageOf(error, translator, telling), DetailOf(error, translator, telling),
                      translator);
}

// Tells a caller whether the path is already in the message. It asks the sentence's fields rather
// than searching the text, so the answer does not depend on the translation.
bool MessageNamesPath(const Error& error, const Telling& telling) {
    // Follows the special case in MessageOf: the row's sentence does name a path, but
    // NotOfChosenFormats speaks in its place.
    if (error.code == ErrorCode::kFormatNotChosen && error.path.empty()) {
        return false;
    }
    return MessageSentence(error, telling).Names(Field::kPath);
}

// The reason alone, translated when the cause has a row of words. It is used both inside messages,
// through Field::kReason, and as a detail.
std::string ReasonOf(const Error& error, const Translator& translator) {
    // Without a cause of its own, the error carries the system's or a library's words, which are
    // passed on untranslated; its row in the table is empty and must not reach Said.
    if (error.cause == Cause::kNone) {
        return error.reason;
    }
    const CauseWords& words = kCauseWords[static_cast<size_t>(error.cause)];
    // Both conditions are needed. Cause::kWriting sets no ofWhere because its ordinary reason
    // already names the place, while kNotRegularFile changes from "it is not a regular file" to
    // "%s is not a regular file" once `where` is filled.
    const Sentence& sentence =
        !error.where.empty() && words.ofWhere.text != nullptr ? words.ofWhere : words.reason;
    // An empty Telling is enough, as no sentence of a cause uses kOriginal or kTarget.
    return Said(sentence, error, translator, Telling{});
}

}  // namespace tessel::texts
