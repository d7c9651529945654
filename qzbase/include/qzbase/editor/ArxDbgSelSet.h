// QzFun::cad::ArxDbgSelSet: an owning wrapper of one host selection set, with one
// operation per selection mode, the selection options as switches, keyword and other
// callbacks, and a uniform result.
//
// The object owns its host set: the destructor and every new selection free it first.
// A copy owns a set of its own holding the same members (never the same host set), so
// two objects never free one set twice. asAdsName hands out the name only; the object
// keeps owning the set.
#pragma once

#include <host/arx.h>

#include "qzbase/frame/QzExport.h"

namespace QzFun::cad {

class QZBASE_API ArxDbgSelSet {
public:
    enum SelSetStatus {
        kSelSetSelected = 0,  // the host answered RTNORM
        kSelSetNone = 1,      // any other answer; the set is then a new empty set
        kSelSetCanceled = 2,  // RTCAN; also the start value, a point list that cannot be
                              // converted and a failed empty-set creation
        kSelSetRejected = 3,  // RTREJ; also a bulge path that cannot be divided
    };

    // A keyword or other callback: given the typed text, a chain the host releases.
    typedef resbuf* (*KeywordCallback)(const ACHAR*);

    ArxDbgSelSet();
    // A new host set with the members of other (none when other holds no set or the
    // host cannot make one), and other's switches, callbacks and last status.
    ArxDbgSelSet(const ArxDbgSelSet& other);
    ArxDbgSelSet& operator=(const ArxDbgSelSet& other);
    virtual ~ArxDbgSelSet();

    // Selections: each frees the current set, asks acedSSGet and answers (and keeps as
    // the last status) the status of the host's answer. Filters may be null; points are
    // in the current UCS.
    SelSetStatus userSelect(const resbuf* filter = nullptr);
    // With the select and remove prompts (null or empty: "\nSelect objects: " and
    // "\nRemove objects: ").
    SelSetStatus userSelect(const ACHAR* prompt, const ACHAR* removePrompt, const resbuf* filter);
    SelSetStatus userSingleSelect(const resbuf* filter = nullptr);
    SelSetStatus impliedSelect(const resbuf* filter = nullptr);
    SelSetStatus crossingSelect(const AcGePoint3d& p1, const AcGePoint3d& p2, const resbuf* filter = nullptr);
    SelSetStatus crossingPolygonSelect(const AcGePoint3dArray& points, const resbuf* filter = nullptr);
    // The closed path of points and bulges, each arc divided into the points per arc
    // (SetNum). A path that does not divide: "拟合失败!" (debug output) and
    // kSelSetRejected, the last status unchanged.
    SelSetStatus crossingPolygonSelect(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges,
                                       const resbuf* filter = nullptr);
    SelSetStatus fenceSelect(const AcGePoint3dArray& points, const resbuf* filter = nullptr);
    SelSetStatus lastSelect(const resbuf* filter = nullptr);
    SelSetStatus pointSelect(const AcGePoint3d& point, const resbuf* filter = nullptr);
    SelSetStatus previousSelect(const resbuf* filter = nullptr);
    SelSetStatus windowSelect(const AcGePoint3d& p1, const AcGePoint3d& p2, const resbuf* filter = nullptr);
    SelSetStatus windowPolygonSelect(const AcGePoint3dArray& points, const resbuf* filter = nullptr);
    SelSetStatus filterOnlySelect(const resbuf* filter = nullptr);
    SelSetStatus allSelect(const resbuf* filter = nullptr);
    SelSetStatus boxSelect(const AcGePoint3d& p1, const AcGePoint3d& p2, const resbuf* filter = nullptr);
    // A crossing over the visible drawing window.
    SelSetStatus SelEntInView(const resbuf* filter = nullptr);

    // Frees the set and makes an empty one: kSelSetSelected, else kSelSetCanceled.
    SelSetStatus createEmptySet();
    // Number of members; 0 when the host cannot tell.
    long length();
    // Adds, removes, tests a member; the id forms do nothing (false) when the id has no
    // entity name.
    void add(ads_name ent);
    void add(const AcDbObjectId& objId);
    void remove(ads_name ent);
    void remove(const AcDbObjectId& objId);
    bool member(ads_name ent);
    bool member(const AcDbObjectId& objId);
    // Member `index`: its id and graphics marker; false (outputs as far as they got)
    // when any step fails.
    bool subEntMarkerAt(long index, AcDbObjectId& objId, int& gsMarker);
    // Appends the members' ids in set order (ids not emptied first; members that do not
    // convert are skipped).
    void asArray(AcDbObjectIdArray& objIds);
    // Copies the set's name out; the object keeps owning the set.
    void asAdsName(ads_name ss);
    SelSetStatus lastStatus() const;

    // Points per arc for the bulge form of crossingPolygonSelect; 1.
    int SetNum(int num);
    void setFilterLockedLayers(bool filterThem);
    void setAllowDuplicates(bool dups);
    void setAllAtPickBox(bool pickBox);
    void setAllowSingleOnly(bool single, bool allowLast);
    void setRejectNonCurrentSpace(bool rejectIt);
    void setRejectPaperSpaceViewport(bool rejectIt);
    void setKeywordCallback(const ACHAR* extraKwords, KeywordCallback pFunc);
    void setOtherCallback(KeywordCallback pFunc);

private:
    bool isInitialized() const;
    void clear();
    void copyFrom(const ArxDbgSelSet& other);
    SelSetStatus handleResult(int result);
    SelSetStatus select(const ACHAR* mode, const void* pt1, const void* pt2, const resbuf* filter);
    SelSetStatus selectPoints(const ACHAR* mode, const AcGePoint3dArray& points, const resbuf* filter);
    SelSetStatus selectCorners(const ACHAR* mode, const AcGePoint3d& p1, const AcGePoint3d& p2,
                               const resbuf* filter);
    // Installs the callbacks that are set; the keywords to pass with them (null without
    // a keyword callback).
    const ACHAR* installCallbacks();
    void setFlags(bool hasPrompt);

    int m_iNum;
    ads_name m_ss;
    SelSetStatus m_lastStatus;
    bool m_allowDuplicates;
    bool m_allAtPickBox;
    bool m_singleOnly;
    bool m_allowLast;
    bool m_filterLockedLayers;
    bool m_rejectNonCurrentSpace;
    bool m_rejectPaperSpaceViewport;
    CString m_flags;
    CString m_extraKwords;
    KeywordCallback m_kwordFuncPtr;
    KeywordCallback m_otherFuncPtr;
};

}  // namespace QzFun::cad
