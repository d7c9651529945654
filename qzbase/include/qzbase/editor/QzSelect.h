// Picking, conversions between ids and host selection sets, and transformations of a
// whole selection set.
//
// Results are the host's editor codes (RTNORM 5100, RTNONE 5000, RTERROR -5001, RTCAN
// -5002, RTREJ -5003, RTFAIL -5004) unless a function says otherwise. A set made here and
// handed out belongs to the caller, who frees it with acedSSFree.
#pragma once

#include <host/arx.h>

#include "qzbase/frame/QzExport.h"

namespace QzFun::cad {

// ---- conversions ----------------------------------------------------------------------

// The entity name of the id (acdbGetAdsName); its status.
QZBASE_API Acad::ErrorStatus objIdToEname(const AcDbObjectId& id, ads_name ename);
// The id of member `index` of the set: RTNORM, or the code of acedSSName (id untouched).
QZBASE_API int GetSSObjectId(ads_name set, int index, AcDbObjectId& id);
// A new set of the ids: the first id makes it, the others are added (ids that cannot be
// added are skipped). RTNORM with the set; RTERROR, no set and the name cleared, when no
// set was made (an empty array, or the first id makes none).
QZBASE_API int ChangeID2SS(const AcDbObjectIdArray& ids, ads_name set);
// A new set of the ids: 1 with the set (ids without an entity name skipped); 0 with the
// name cleared and no set left open for an empty array, a first id without a name, or a
// set that cannot be made or added to ("\n 创建选择集出错!" / "\n 选择集添加实体出错!" in
// the command log).
QZBASE_API int GetSelectionSet(const AcDbObjectIdArray& ids, ads_name set);

// ---- transformations of a set ---------------------------------------------------------

// Rotation about the base's plan position by `degrees` (counter-clockwise for positive
// angles), through the matrix form.
QZBASE_API int Rotate(ads_name set, AcGePoint3d base, double degrees);
// acedXformSS with the matrix, then every text member (texts and attributes) is set to
// rotation 0, so labels stay horizontal. RTNORM, the code of acedSSLength, or the code
// of acedXformSS after "\nFailed in transformation of selection set：轴网旋转失败 ".
QZBASE_API int Rotate(ads_name set, ads_matrix matrix);
// Translation in plan by (to - from) or by the vector's x and y (z ignored): the code of
// acedXformSS; a failure is shown as "\nFailed in transformation of selection set：平移失败 ".
QZBASE_API int Move(ads_name set, AcGePoint3d from, AcGePoint3d to);
QZBASE_API int Move(ads_name set, AcGeVector3d offset);
// Moves the one entity through a set of its own, which is freed; the result of Move.
QZBASE_API int MoveEnt(ads_name ent, AcGeVector3d offset);
// Uniform scaling by `factor` about (base.x, base.y, 0): the code of acedXformSS; a
// failure is shown as "\nFailed in transformation of selection set：缩放失败 ".
QZBASE_API int Zoom(ads_name set, AcGePoint3d base, double factor);
// Highlights (unhighlights) every member that opens for read: RTNORM, or the code of
// acedSSLength.
QZBASE_API int HighLight(ads_name set);
QZBASE_API int UnHighLight(ads_name set);
// Erases every member (QzFun::ent::Erase): RTNORM, or the code of acedSSLength.
QZBASE_API int EraseSSObject(ads_name set);

// ---- picking --------------------------------------------------------------------------

// Clears the pickfirst set and asks for one entity (acedEntSel). RTNORM with the id and
// the pick point; RTERROR when the name does not convert; any other answer as it came.
QZBASE_API int SelEnt(const CString& prompt, AcDbObjectId& id, AcGePoint3d& pickPoint);
// One entity picked by the user, a right click in the drawing view acting as Enter. The
// id is cleared and the point set to the origin first. RTNORM with the id and the pick
// point; RTNONE for Enter or a right click; RTERROR for a pick on empty space, with the
// point set to the world point of the click that missed, or for another failure; RTCAN
// for Esc; other answers as they came.
QZBASE_API int SingleSel(AcDbObjectId& id, AcGePoint3d& point, const CString& prompt);
// One pick, or a window or crossing started where a pick missed (WOrCSel from that
// point). The array is emptied, then the ids appended. RTNORM, RTNONE (Enter or a right
// click), RTCAN, or the result of WOrCSel; RTERROR otherwise. `point` gets the pick point
// (or the missed click's point).
QZBASE_API int OneSel(AcDbObjectIdArray& ids, AcGePoint3d& point, const CString& prompt);
QZBASE_API int OneSel(AcDbObjectIdArray& ids, const CString& prompt);
// The same; `secondPoint` gets the other corner of the window, or the pick point.
QZBASE_API int OneSel(AcDbObjectIdArray& ids, AcGePoint3d& firstPoint, AcGePoint3d& secondPoint,
                      const CString& prompt);
// A window (other corner to the right of the first) or a crossing (to the left) from the
// given first corner (current UCS): the array is emptied, the other corner asked without
// a prompt (acedGetCorner) and given back, and the members appended. RTNORM whether or
// not anything was selected; the corner prompt's answer when it is not RTNORM; RTFAIL on
// a caught exception.
QZBASE_API int WOrCSel(const AcGePoint3d& firstCorner, AcGePoint3d& otherCorner, AcDbObjectIdArray& ids);
QZBASE_API int WOrCSel(const AcGePoint3d& firstCorner, AcDbObjectIdArray& ids);
// A user selection of lines and arcs only (prompt empty: "请选择对象：", remove prompt
// "删除对象.."); `single` ends it at the first pick. The array is emptied, then the
// selected ids appended. RTNORM; RTNONE when nothing was selected; RTCAN on Esc; RTERROR
// when rejected or on a caught exception (the marker shown on the command line).
QZBASE_API int SelectLineAndArcFromUser(AcDbObjectIdArray& ids, const CString& prompt, bool single);

}  // namespace QzFun::cad
