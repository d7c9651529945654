// QzBaseConfig: the module's settings file "QzBaseConfig.ini" in the module's folder.
//
// The file is read once, when the singleton is created, and written back once, when it
// is released at module unload; between the two every read and write touches only the
// store in memory. The ini format and the way truth values are written are those of
// QzFile::CIniFile.
#pragma once

#include <companion/QzBaseClass.h>
#include <host/afx.h>

#include "qzbase/frame/QzExport.h"

// Section and key names of the settings file (the texts in the file).
namespace QzCfg {
// Point input: call the clear callback after a prompt (truth value, default true) and
// only after a successful one (truth value, default true).
inline constexpr const wchar_t* kSecGetPoint = L"QzAcedGetPoint";
inline constexpr const wchar_t* kKeyImmediatelyClear = L"bImmediatelyClear";
inline constexpr const wchar_t* kKeyClearWhenSuccess = L"bClearWhenSuccess";
// Debug messages: sent to the message window (truth value, default true) and the lowest
// level shown (integer, default 2).
inline constexpr const wchar_t* kSecOutMsg = L"OutMsg";
inline constexpr const wchar_t* kKeyOutPutToBoard = L"bOutPutToBoard";
inline constexpr const wchar_t* kKeyErrorLevel = L"eErrorLevel";
inline constexpr int kDefErrorLevel = 2;
// Reports of the sibling modules loaded and unloaded, written at unload.
inline constexpr const wchar_t* kSecLoadAndUnload = L"DLL_LoadAndUnload";
inline constexpr const wchar_t* kKeyLoad = L"strLoad";
inline constexpr const wchar_t* kKeyUnLoad = L"strUnLoad";
// The file's name in the module's folder.
inline constexpr const wchar_t* kFileName = L"QzBaseConfig.ini";
}  // namespace QzCfg

class QZBASE_API QzBaseConfig : public QzFile::CIniFile {
public:
    // The singleton, created on first use (registered with the allocation tracker) and
    // read from the file then. The module owns it; the pointer stays valid until Release.
    static QzBaseConfig* Instance();
    // Writes the store back to the file, untracks and deletes the singleton and clears
    // the pointer; nothing when it does not exist. A later Instance() reads the file anew.
    static void Release();

    QzBaseConfig(const QzBaseConfig& other);
    QzBaseConfig& operator=(const QzBaseConfig& other);

    // Finds the file ("<module folder>\QzBaseConfig.ini") and loads the store from it.
    // 1 when the file was read; 0 when it is missing, cannot be read or its folder
    // cannot be had (the store is empty then and every reader gets its default). Without
    // a folder the message box "取得配置文件<QzBaseConfig.ini>路径失败!" is shown and the
    // store gets no path, so nothing is written anywhere. A file that exists but cannot
    // be read is never written back, so its content is not lost.
    int Init();
    // Writes the whole store to the file; 1 when it was written, 0 otherwise (no path,
    // a file that could not be read at Init, or a failed write).
    int Save();

    // The level of the message window: "OutMsg"/"eErrorLevel", 2 when absent.
    int GetMsgBoardLevel() const;
    // Stores the level under "OutMsg"/"eErrorLevel" (created when missing). Always 1.
    int SetMsgBoardLevel(int level);

protected:
    QzBaseConfig();
    // Saves the store (Save), then the base goes.
    ~QzBaseConfig() override;

private:
    // Set by Init when the file is there but could not be read: Save then keeps it.
    bool m_keepFile = false;

    static QzBaseConfig* s_pInstance;
};
