// Editor utilities: point and id array operations, the numeric-text test, text
// splitting, appending to and removing files, pauses that let the user look at a point
// or an entity, integer-array conversions and the GUtility placement helpers.
//
// None of these functions keeps state. Results are int 1 for success and 0 otherwise
// unless a function says otherwise. Lengths are drawing units, angles radians.
#pragma once

#include <host/arx.h>

#include "qzbase/frame/QzExport.h"

class CWnd;

namespace QzFun::oth {

// 1 when the id is a line (QzFun::ent::IsLine), else 0; a caught exception is logged
// and answers 0.
QZBASE_API int IsYsfz(const AcDbObjectId& id);

// Appends to out (not emptied first) every point of a that has a point of b within 1e-6
// and is not yet in out within 1e-6, in the order of a. 1 when out is not empty
// afterwards, else 0.
QZBASE_API int IntersectPtArr(const AcGePoint3dArray& a, const AcGePoint3dArray& b, AcGePoint3dArray& out);

// Removes later duplicates in place (equal within the host's global tolerance), keeping
// first occurrences in order. 1, also for an empty array; a caught exception is logged
// and answers 0.
QZBASE_API int UniqueArr(AcGePoint3dArray& points);
// The same for plan points.
QZBASE_API int UniqueArr(AcGePoint2dArray& points);
// Keeps, in order, the first occurrence of every id that is valid, not erased and not
// null. 0 for an empty array; else 1 when the array is not empty afterwards.
QZBASE_API int UniqueArr(AcDbObjectIdArray& ids);

// Keeps only the points farther than tol from the point (3D distance). 0 for an empty
// array (left as it is), else 1.
QZBASE_API int RemovePt(const AcGePoint3d& point, AcGePoint3dArray& points, double tol);
// Keeps a point only when no point kept before it lies closer than tol. 0 for an empty
// array, else 1.
QZBASE_API int RemovePtSamePt(double tol, AcGePoint3dArray& points);

// out receives, in order, the ids of a that are not in b (all of a when b is empty);
// whatever out held before is replaced (out may be a or b itself). 1; a caught exception
// is logged and answers 0 with out unchanged.
QZBASE_API int SubArr(const AcDbObjectIdArray& a, const AcDbObjectIdArray& b, AcDbObjectIdArray& out);

// 1 when n % 2 is 1; the remainder takes the sign of n, so -3 answers 0.
QZBASE_API int IsOddNum(int n);

// 1 when the text is a plain decimal number: an optional leading "-", then either a
// single digit alone, or a first digit 1 to 9 followed by digits with at most one "."
// (a trailing "." is accepted). "0.5", "007", "+5", " 5", "-" and "" answer 0.
QZBASE_API int IsNumeric(CString text);

// Deletes the file. 1; 0 when it cannot be deleted (missing, open, no access); nothing
// is logged.
QZBASE_API int RemoveFile(CString path);
// Appends the text to the end of the file, creating the file when absent and never
// truncating it: two bytes per UTF-16 code unit, little-endian, no byte-order mark, no
// line end added. 1; 0 when the file cannot be opened (nothing written) or the write
// fails.
QZBASE_API int AppendFileContent(CString path, CString text);

// Pauses until the user answers a keyword prompt on "\n" + prompt, or on
// "\n 任意键继续.." when the prompt is empty. The answer is not used.
QZBASE_API void Stop(const CString& prompt);

// Appends to out (not emptied first) the pieces of the text between the separators, in
// order, empty pieces included ("a,,b," gives a, "", b, ""). 0 for an empty text (out
// unchanged), else 1. An empty separator appends the whole text as one piece.
QZBASE_API int Split(CString text, CString separator, CStringArray& out);
// The text is trimmed of leading and trailing white space, then split as Split does,
// except that the rest after the last separator is appended only when it is not empty.
// A text that trims to nothing appends one empty text. 1.
QZBASE_API int SplitRegularFormat(CString text, CString separator, CStringArray& out);

// Pauses on a point prompt with a rubber band from the point (world), on the prompt or
// on "\n 回车继续..." when it is empty. The answer is not used.
QZBASE_API void GoToPt(const AcGePoint3d& point, const CString& prompt);
// Shows the entity in the colour index (1 to 255; 0 by block, 256 by layer) highlighted
// and pauses as GoToPt does from its start point when it is a curve, else from the
// minimum corner of its extents (without a base point when it has neither). Afterwards
// the highlight is removed and the entity gets its old colour back; a colour that could
// not be set is not restored either.
QZBASE_API void GoToEnt(const AcDbObjectId& id, int colour, const CString& prompt);

}  // namespace QzFun::oth

namespace QzFun {

// Conversions between the framework's unsigned integer array (the CUIntArray shape:
// GetSize, GetAt, SetSize(size, grow), Add) and the host's integer array. Written as
// templates over the framework array type, so they serve whichever framework array the
// caller passes.

// out is emptied and receives every element, in order, as int.
template <class UIntArray>
void UIntToAcGeIntArray(const UIntArray& in, AcArray<int>& out)
{
    out.removeAll();
    const auto n = in.GetSize();
    for (decltype(in.GetSize()) i = 0; i < n; ++i)
        out.append(static_cast<int>(in.GetAt(i)));
}

// out is emptied (SetSize(0, -1)) and receives every element, in order, as unsigned int.
template <class UIntArray>
void AcGeIntArrayToUint(const AcArray<int>& in, UIntArray& out)
{
    out.SetSize(0, -1);
    for (int i = 0; i < in.length(); ++i)
        out.Add(static_cast<unsigned int>(in[i]));
}

}  // namespace QzFun

namespace GUtility {

// The rectangle of the dialog's size moved so that its lower-right corner lies on the
// target's lower-right corner (screen pixels).
QZBASE_API CRect AlignLowerRight(const CRect& dialog, const CRect& target);
// Meant to move the dialog (keeping its size) so that its lower-right corner lies on
// that of the host's child window "Vesko", or of the host's main frame, and repaint it.
// The host offers no frame window or dialog windows yet: a null dialog does nothing,
// any other is left where it is and the call is logged to the command log.
QZBASE_API void DlgSetInitPos(CWnd* dialog);
// Sets the database arc from the plan arc: centre (x, y, 0), radius, and the angles of
// the plan arc's start and end points seen from its centre. A clockwise plan arc gives
// them exchanged, so that the database arc covers the same points. Either pointer null:
// nothing. The arc must be open for write when it lies in a database.
QZBASE_API void convertArc2Arc(AcGeCircArc2d* planArc, AcDbArc* arc);

}  // namespace GUtility
