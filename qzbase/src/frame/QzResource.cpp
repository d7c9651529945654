// The module's resource script: the menu of the message board (3002, Chinese PRC).
#include <host/arx.h>

#include "qzbase/frame/MsgBoard.h"

BEGIN_MENU_RESOURCE(msgBoardMenu, QzMsgBoardIds::kMenu, MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED))
MENU_POPUP(L"编辑")
    MENU_ITEM(L"复制所有", QzMsgBoardIds::kCopyAll)
    MENU_ITEM(L"复制", QzMsgBoardIds::kCopy)
    MENU_ITEM(L"粘贴", QzMsgBoardIds::kPaste)
    MENU_SEPARATOR()
    MENU_ITEM(L"清除所有", QzMsgBoardIds::kClearAll)
MENU_END()
MENU_POPUP(L"设置")
    MENU_POPUP(L"显示等级")
        MENU_ITEM(L"low", QzMsgBoardIds::kLevelLow)
        MENU_ITEM(L"medium", QzMsgBoardIds::kLevelMedium)
        MENU_ITEM(L"hight", QzMsgBoardIds::kLevelHigh)
        MENU_ITEM(L"very hight", QzMsgBoardIds::kLevelVeryHigh)
        MENU_ITEM(L"urgent", QzMsgBoardIds::kLevelUrgent)
    MENU_END()
    MENU_POPUP(L"同步输出")
        MENU_ITEM(L"->cad命令行", QzMsgBoardIds::kEchoToCommandLine)
        MENU_ITEM(L"->文件", QzMsgBoardIds::kEchoToFile)
    MENU_END()
MENU_END()
END_MENU_RESOURCE(msgBoardMenu)
