// QzLayer: the layer services. The product's own layers, creating layers, putting
// entities on layers, a layer's colour, line type, lineweight and transparency, on/off,
// frozen and locked states, the current layer, lists of layers by state and the objects
// on given layers.
//
// Layers are the layer table records of a database, addressed by name (names match
// without regard to case). Results are int 1 / 0 unless stated. The forms without a
// database work on the working database; where it is missing they alert "No database!"
// and answer 0 unless said otherwise. A null database answers 0 (or does nothing) in
// every form. Every function closes what it opens before it returns.
#pragma once

#include <host/arx.h>

#include "qzbase/entity/QzLayerParam.h"
#include "qzbase/frame/QzExport.h"

namespace QzLayer {

// ---- names and look-ups ----------------------------------------------------------------

// 1 for one of the product's own layers: a name of at least 4 characters that is
// "tamsell" or starts with "qz_", both without regard to case.
QZBASE_API int IsQzLayer(CString name);
// 1 when the database's layer table has the name.
QZBASE_API int HasLayer(AcDbDatabase* database, CString name);
// The same in the working database (no alert; 0 without one).
QZBASE_API int HasLayer(const CString& name);
// The layer's id; null when absent or without a database (no alert). Timed as
// "QzLayer::GetLayerId" in the group "QzLayer".
QZBASE_API AcDbObjectId GetLayerId(AcDbDatabase* database, CString name);
QZBASE_API AcDbObjectId GetLayerId(CString name);

// ---- creating layers and putting entities on them --------------------------------------

// Creates the layer (name without leading blanks) with the colour and, when the id is
// valid, the line type; an existing layer is thawed and takes the colour (and the line
// type), keeping its other states. With setCurrent non-zero the layer becomes the
// database's current layer. 1 when the layer was created or refreshed; 0 for an empty
// name, a refused name, a table or record that does not open.
QZBASE_API int CreateNewLayer(CString name, const AcCmColor& color, AcDbObjectId lineType,
                              AcDbDatabase* database, int setCurrent);
// The same, handing out the layer's id when it was created or refreshed (else the id is
// left as it was). 1 when the layer exists afterwards (also when an existing record did
// not open to be refreshed); 0 when there is no such layer after the call.
QZBASE_API int CreateNewLayer(AcDbDatabase* database, CString name, const AcCmColor& color,
                              AcDbObjectId lineType, AcDbObjectId& layerId, int setCurrent);
QZBASE_API int CreateNewLayer(CString name, const AcCmColor& color, AcDbObjectId lineType,
                              AcDbObjectId& layerId, int setCurrent);
// Creates the layer with the parameters when it is missing, with the line type of that
// name in the same database (loaded from the host's default line-type file when the
// drawing lacks it; none when that fails); an existing layer stays as it is (1).
QZBASE_API int CreateNewLayer(const CString& name, const QzCls::cad::LayerParam_T& param);
// The same in the given database; a null database answers 0 (no alert).
QZBASE_API int CreateNewLayer(const CString& name, const QzCls::cad::LayerParam_T& param,
                              AcDbDatabase* database);

// Puts the entity (open for write, staying the caller's) on the layer, creating a
// missing layer with the colour. The database is the entity's own, else the working
// one. 1 when the entity took the layer.
QZBASE_API int SetLayer(AcDbEntity* entity, CString name, const AcCmColor& color);
QZBASE_API int SetLayer(AcDbDatabase* database, AcDbEntity* entity, const CString& name,
                        const AcCmColor& color);
// The same for an entity by id (opened for write and closed here); 0 when it does not
// open. Without a colour, a missing layer gets colour index 7.
QZBASE_API int SetLayer(AcDbObjectId entity, CString name, const AcCmColor& color);
QZBASE_API int SetLayer(AcDbObjectId entity, CString name);
// The entity's layer name: 1. An invalid or erased id answers 0 with the name untouched;
// an entity that does not open answers 0 with "".
QZBASE_API int GetEntLayer(const AcDbObjectId& entity, CString& name);

// ---- layer properties ------------------------------------------------------------------

QZBASE_API int SetLayerColor(AcDbDatabase* database, CString name, const AcCmColor& color);
QZBASE_API int SetLayerColor(CString name, const AcCmColor& color);
// The colour is written only on success.
QZBASE_API int GetLayerColor(AcDbDatabase* database, CString name, AcCmColor& color);
QZBASE_API int GetLayerColor(CString name, AcCmColor& color);
// 0 also for an invalid line type id.
QZBASE_API int SetLayerLineType(CString name, const AcDbObjectId& lineType, AcDbDatabase* database);
// 0 also for a lineweight the host refuses.
QZBASE_API int SetLayerLineWeight(CString name, AcDb::LineWeight weight, AcDbDatabase* database);
// Gives the layer the transparency of the percent (0 solid to 100 clear; values outside
// are taken as the nearest end): alpha = (100 - percent) * 255 / 100 in integers. Nothing
// is written when the layer has that alpha already. A null database is the working one.
QZBASE_API void Transparency(AcDbDatabase* database, CString name, int percent);
// The id of a line type of the working database: 1 with the id when the table has the
// name, 0 otherwise. A null name looks up "CONTINUOUS" and answers 1 whatever it found.
QZBASE_API int GetNewLyrLtId(AcDbObjectId& lineTypeId, wchar_t* lineTypeName);

// ---- states ----------------------------------------------------------------------------
// mode: -1 toggles, 0 clears (unlock, thaw, turn on), 1 sets (lock, freeze, turn off);
// any other value changes nothing.

// Each named layer that exists is switched; missing names are skipped. 1 once the table
// opened; a null database alerts "No database!".
QZBASE_API int LockLayer(AcDbDatabase* database, const CStringArray& names, int mode);
QZBASE_API int LockLayer(CString name, int mode);
QZBASE_API int FreezeLayer(AcDbDatabase* database, const CStringArray& names, int mode);
QZBASE_API int FreezeLayer(CString name, int mode);
// Switches one layer's off flag: 1; 0 for a missing layer; a record that does not open
// for write shows a message box with the host's status and answers 0.
QZBASE_API int HideLayer(CString name, int mode, AcDbDatabase* database);
// Turns each named layer of the working database on (show non-zero) or off.
QZBASE_API void ShowLayers(CStringArray& names, int show);
// Turns on the layer of exactly this name (case counts) and turns off all others.
QZBASE_API int OnlyShowLayerOf(const CString& name);
// 1 when the layer of the working database is off.
QZBASE_API int IsLayerHide(CString name);
// 1 when the layer is locked.
QZBASE_API int IsLayerLocked(AcDbDatabase* database, CString name);
QZBASE_API int IsLayerLocked(CString name);

// ---- the current layer -----------------------------------------------------------------

// CLAYER; "0" when it cannot be read.
QZBASE_API CString GetCurLayer();
// Makes an existing layer of the working database current.
QZBASE_API int SetCurLayer(CString name);

// ---- lists -----------------------------------------------------------------------------
// Each appends (never clears) the names of the layers in that state, in table order: 1
// once the table opened, else 0.

QZBASE_API int GetLayersShow(AcDbDatabase* database, CStringArray& names);
QZBASE_API int GetLayersShow(CStringArray& names);
QZBASE_API int GetLayersHide(AcDbDatabase* database, CStringArray& names);
QZBASE_API int GetLayersHide(CStringArray& names);
// A null database alerts "No database!".
QZBASE_API int GetLayersFreeze(AcDbDatabase* database, CStringArray& names);
QZBASE_API int GetLayersFreeze(CStringArray& names);
QZBASE_API int GetLayersLocked(AcDbDatabase* database, CStringArray& names);
QZBASE_API int GetLayersLocked(CStringArray& names);
// Every layer; the two are the same.
QZBASE_API int GetAllLayersName(AcDbDatabase* database, CStringArray& names);
QZBASE_API int GetLayersAll(AcDbDatabase* database, CStringArray& names);

// ---- objects on layers -----------------------------------------------------------------
// ids is appended to, never cleared. Layer names match as names, without regard to case
// and never as wild-card patterns.

// The objects of the whole drawing (model and paper spaces) on the layer, by selection:
// 1 when something was selected.
QZBASE_API int GetObjectsOnLayer(CString name, AcDbObjectIdArray& ids);
// The model-space objects on the layer: 0 for a missing layer (model space not walked).
QZBASE_API int GetObjectsOnLayer(CString name, AcDbDatabase* database, AcDbObjectIdArray& ids);
// The model-space objects on any of the layers. 1 once model space was walked; a null
// database or a table that does not open alerts and answers 0.
QZBASE_API int GetObjectsOnLayer(const CStringArray& names, AcDbDatabase* database, AcDbObjectIdArray& ids);

// 1 when every layer record of the working database opens for write (under a lock of
// the current document); 0 when one does not, or without a working database.
QZBASE_API int IsAllLayerOk();

}  // namespace QzLayer
