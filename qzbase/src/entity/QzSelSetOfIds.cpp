// A selection set made of an id array.
#include "QzSelSetOfIds.h"

#include "qzbase/frame/QzErrLog.h"

namespace QzFun::detail {

// Seeds a set with the first id and then adds the others one at a time; a set that fails half-way
// is freed here, so the caller owns one only after a return of 1.
int SelectionSetOf(const AcDbObjectIdArray& ids, ads_name set)
{
    set[0] = set[1] = 0;
    if (ids.isEmpty())
        return 0;
    ads_name name = {0, 0};
    if (acdbGetAdsName(name, ids[0]) != Acad::eOk)
        return 0;
    if (acedSSAdd(name, nullptr, set) != RTNORM) {
        QzAcutPrintfErrMsg(L"\n 创建选择集出错!");
        set[0] = set[1] = 0;
        return 0;
    }
    for (int i = 1; i < ids.length(); ++i) {
        // Later ids without an entity name are skipped, so the set can be smaller than ids.
        if (acdbGetAdsName(name, ids[i]) != Acad::eOk)
            continue;
        if (acedSSAdd(name, set, set) != RTNORM) {
            QzAcutPrintfErrMsg(L"\n 选择集添加实体出错!");
            acedSSFree(set);
            set[0] = set[1] = 0;
            return 0;
        }
    }
    return 1;
}

}  // namespace QzFun::detail
