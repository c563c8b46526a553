#include "app/Settings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#ifdef _WIN32
#include <filesystem>
#include <system_error>
#else
#include <sys/stat.h>
#endif

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/persist.h>
#include <wx/persist/toplevel.h>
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

// Every key of `config` below its current path, with its value as the file holds it.
using Entries = std::map<wxString, wxString>;
void CollectEntries(wxConfigBase& config, Entries& entries) {
    wxString name;
    long index = 0;
    for (bool more = config.GetFirstEntry(name, index); more;
         more = config.GetNextEntry(name, index)) {
        entries[config.GetPath() + "/" + name] = config.Read(name, wxString());
    }
    std::vector<wxString> groups;
    for (bool more = config.GetFirstGroup(name, index); more;
         more = config.GetNextGroup(name, index)) {
        groups.push_back(name);
    }
    for (const wxString& group : groups) {
        const wxString path = config.GetPath();
        config.SetPath(group);
        CollectEntries(config, entries);
        config.SetPath(path);
    }
}

Entries AllEntries(wxConfigBase& config) {
    const bool expanding = config.IsExpandingEnvVars();
    config.SetExpandEnvVars(false);
    Entries entries;
    CollectEntries(config, entries);
    config.SetExpandEnvVars(expanding);
    return entries;
}

// The settings as the window reads and writes them while it runs. Saving writes into the file as
// it is then only the entries that differ from those it held when it was read, so that whatever
// the user or another program wrote there meanwhile stays.
class SettingsFile : public wxFileConfig {
public:
    explicit SettingsFile(const wxString& path)
        : wxFileConfig(wxEmptyString, wxEmptyString, path, wxEmptyString, wxCONFIG_USE_LOCAL_FILE),
          m_path(path),
          m_asRead(AllEntries(*this)) {
        // Written once, by Save, rather than by the destructor at a time when a failure could no
        // longer be told.
        DisableAutoSave();
    }

    bool Save() {
        const Entries now = AllEntries(*this);
        wxLogNull quiet;  // a file that cannot be read is an empty one
        wxFileConfig onDisk(wxEmptyString, wxEmptyString, m_path, wxEmptyString,
                            wxCONFIG_USE_LOCAL_FILE);
        onDisk.DisableAutoSave();
        onDisk.SetExpandEnvVars(false);
        for (const auto& [key, value] : now) {
            const auto read = m_asRead.find(key);
            if (read == m_asRead.end() || read->second != value) {
                onDisk.Write(key, value);
            }
        }
        for (const auto& [key, value] : m_asRead) {
            if (now.count(key) == 0) {
                onDisk.DeleteEntry(key);
            }
        }
        if (!onDisk.Flush()) {
            return false;
        }
        m_asRead = now;
        return true;
    }

private:
    wxString m_path;
    Entries m_asRead;
};

// The toolkit's keys of a window's place in the [Window] group of the settings file, where earlier
// versions kept it under the names X, Y and Maximized.
class SettingsFileKeys : public wxPersistenceManager {
public:
    wxString GetKey(const wxPersistentObject& who, const wxString& name) const override {
        if (who.GetKind() != wxPERSIST_TLW_KIND) {
            return wxPersistenceManager::GetKey(who, name);
        }
        return "Window/" + (name == "w"   ? wxString("Width")
                            : name == "h" ? "Height"
                                          : name.Capitalize());
    }
};

// A maximized or minimized window keeps the size and place it returns to, as it left them.
class KeptPlace : public wxPersistentTLW {
public:
    using wxPersistentTLW::wxPersistentTLW;

    void Save() const override {
        const wxTopLevelWindow* window = Get();
        if (window->IsMaximized() || window->IsIconized()) {
            SaveValue("Maximized", window->IsMaximized());
            return;
        }
        wxPersistentTLW::Save();
    }
};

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
    delete wxConfigBase::Set(new SettingsFile(path));
}

void SaveSettings() {
    auto* settings = dynamic_cast<SettingsFile*>(wxConfigBase::Get(false));
    if (settings == nullptr) {
        return;
    }
    bool written = false;
    {
        wxLogNull quiet;
        written = settings->Save();
    }
    if (!written) {
        Complain(
            wxString::Format(_("the settings could not be written to %s"), SettingsFilePath()));
    }
}

void KeepWindowPlace(wxTopLevelWindow& window) {
    static SettingsFileKeys keys;
    wxPersistenceManager::Set(keys);
    wxPersistenceManager::Get().RegisterAndRestore(&window, new KeptPlace(&window));
}
