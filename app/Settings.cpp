#include "app/Settings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#ifdef _WIN32
#include <filesystem>
#include <system_error>
#else
#include <sys/stat.h>
#endif

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>

namespace {

constexpr const char* kFileName = "tessel.conf";

void Complain(const wxString& what) {
    std::fprintf(stderr, "tessel: %s\n", static_cast<const char*>(what.utf8_str()));
}

#ifdef _WIN32

// %APPDATA%\Tessel\tessel.conf: the user's roaming settings folder, named as Windows programs
// name theirs.
constexpr const char* kFolderName = "Tessel";

wxString ConfigHome() {
    return wxStandardPaths::Get().GetUserConfigDir();
}

// The user's profile already keeps its folders to the user alone.
bool MakeFolders(const wxString& folder, std::string& reason) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(folder.ToStdWstring()), error);
    if (error) {
        reason = folder.utf8_string() + ": " + error.message();
        return false;
    }
    return true;
}

#else

constexpr const char* kFolderName = "tessel";

wxString ConfigHome() {
    const char* configured = std::getenv("XDG_CONFIG_HOME");
    if (configured != nullptr && configured[0] == '/') {
        return wxString(configured, wxConvFile);
    }
    wxStandardPaths& paths = wxStandardPaths::Get();
    paths.SetFileLayout(wxStandardPaths::FileLayout_XDG);
    return paths.GetUserConfigDir();
}

// Each missing folder of the path in turn, only the user's own: settings are nobody else's.
bool MakeFolders(const wxString& folder, std::string& reason) {
    const std::string path(folder.fn_str());
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            reason = part + ": " + std::strerror(errno);
            return false;
        }
        if (slash == std::string::npos) {
            return true;
        }
    }
}

#endif

}  // namespace

wxString SettingsFilePath() {
    wxFileName file(ConfigHome(), kFileName);
    file.AppendDir(kFolderName);
    return file.GetFullPath();
}

void UseSettingsFile() {
    const wxString path = SettingsFilePath();
    std::string reason;
    if (!MakeFolders(wxFileName(path).GetPath(), reason)) {
        Complain(
            wxString::Format(_("the settings cannot be kept (%s)"), wxString::FromUTF8(reason)));
    }
    wxLogNull quiet;  // a file that cannot be read yet is an empty one
    auto* config = new wxFileConfig(wxEmptyString, wxEmptyString, path, wxEmptyString,
                                    wxCONFIG_USE_LOCAL_FILE);
    // Written once, by SaveSettings, rather than by the destructor at a time when a failure
    // could no longer be told.
    config->DisableAutoSave();
    delete wxConfigBase::Set(config);
}

void SaveSettings() {
    auto* config = dynamic_cast<wxFileConfig*>(wxConfigBase::Get(false));
    if (config == nullptr) {
        return;
    }
    bool written = false;
    {
        wxLogNull quiet;
        written = config->Flush();
    }
    if (!written) {
        Complain(
            wxString::Format(_("the settings could not be written to %s"), SettingsFilePath()));
    }
}
