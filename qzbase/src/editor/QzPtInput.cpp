// Point, corner and keyword prompts with the point offset, and the status-bar text.
#include "qzbase/editor/QzPtInput.h"

#include <companion/QzBaseClass.h>

#include "qzbase/editor/QzPtInputOffset.h"
#include "qzbase/frame/QzBaseConfig.h"
#include "qzbase/frame/QzErrLog.h"
#include "qzbase/frame/QzSysVar.h"

namespace QzFun::cad {
namespace {

// Lists of this many characters or more are refused by the keyword prompt.
constexpr int kMaxKeywordList = 20;
// The system variable shown in the host's status bar.
const wchar_t* const kStatusBarVar = L"MODEMACRO";

// The clear policy of point input for a result code; the two settings are read anew at
// every call, so a change made meanwhile takes effect at once.
void ApplyClearPolicy(int code)
{
    QzBaseConfig* config = QzBaseConfig::Instance();
    const bool whenSuccess = config->GetValueB(QzCfg::kSecGetPoint, QzCfg::kKeyClearWhenSuccess, true);
    const bool immediately = config->GetValueB(QzCfg::kSecGetPoint, QzCfg::kKeyImmediatelyClear, true);
    if (!immediately || (whenSuccess && code != RTNORM))
        return;
    CManagePtOffset::ClearUseCallBack();
}

// A point the user entered: moved by the offset (while it is on).
void AddOffset(double* pt)
{
    CManagePtOffset::Instance()->GetPtOfSet(pt);
}

}  // namespace

int QzAcedGetPoint(const double* base, const wchar_t* prompt, double* result)
{
    try {
        const int rc = acedGetPoint(base, prompt, result);
        if (rc == RTNORM && result != nullptr)
            AddOffset(result);
        ApplyClearPolicy(rc);
        if (result != nullptr)
            result[Z] = 0.0;
        return rc;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzPtInput QzAcedGetPoint");
        return RTERROR;
    }
}

int QzAcedGetPoint(const AcGePoint3d& base, const CString& prompt, AcGePoint3d& result)
{
    const double from[3] = {base.x, base.y, base.z};
    double to[3] = {result.x, result.y, result.z};
    const int rc = QzAcedGetPoint(from, prompt.GetString(), to);
    result.set(to[X], to[Y], to[Z]);
    return rc;
}

int QzAcedGetPoint(const CString& prompt, AcGePoint3d& result)
{
    double to[3] = {result.x, result.y, result.z};
    const int rc = QzAcedGetPoint(nullptr, prompt.GetString(), to);
    result.set(to[X], to[Y], to[Z]);
    return rc;
}

int QzAcedGetCorner(const double* base, const wchar_t* prompt, double* result)
{
    try {
        double moved[3] = {0.0, 0.0, 0.0};
        const double* from = nullptr;
        if (base != nullptr) {
            moved[X] = base[X], moved[Y] = base[Y], moved[Z] = base[Z];
            AddOffset(moved);
            from = moved;
        }
        const int rc = acedGetCorner(from, prompt, result);
        if (rc == RTNORM && result != nullptr)
            AddOffset(result);
        if (result != nullptr)
            result[Z] = 0.0;
        return rc;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzPtInput QzAcedGetCorner");
        return RTERROR;
    }
}

void ClearPtData(int code)
{
    try {
        ApplyClearPolicy(code);
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzPtInput ClearPtData");
    }
}

int QzAcedGetKWord(const CString& prompt, const CString& keywords, CString& keyword)
{
    try {
        if (keywords.GetLength() >= kMaxKeywordList)
            return RTERROR;
        CString list = keywords;
        list.TrimLeft();
        CStringArray words;
        qzcommon::SplitByBlank(list, words);
        if (words.GetSize() == 0)
            return RTERROR;

        acedInitGet(0, keywords.GetString());
        ACHAR answer[kMaxInputLength] = {0};
        const int rc = acedGetKword(prompt.GetString(), answer, kMaxInputLength);
        if (rc == RTNONE) {
            keyword = words[0];
            keyword.MakeUpper();
            return RTNORM;
        }
        if (rc == RTNORM) {
            keyword = answer;
            keyword.MakeUpper();
            return RTNORM;
        }
        return rc;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzPtInput QzAcedGetKWord");
        return RTERROR;
    }
}

int SetPrompToBar(const CString& text)
{
    try {
        return setSysVar(kStatusBarVar, text.GetString()) == Acad::eOk ? 1 : 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzPtInput SetPrompToBar");
        return 0;
    }
}

int GetPrompInBar(CString& text)
{
    try {
        return getSysVar(kStatusBarVar, text) == Acad::eOk ? 1 : 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzPtInput GetPrompInBar");
        return 0;
    }
}

}  // namespace QzFun::cad
