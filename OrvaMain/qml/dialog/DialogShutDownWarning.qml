import QtQuick 2.5

// A timed shutdown was asked for a moment already past.
DialogWarning {
    dialogContent: "设置关机时间小于当前时间，请重新设置！"
}
