import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT

// The words of a comment or reply, as typed: never markup.
Text {
    width: TOOLKIT.STYLE.chart_view_comment_width
    textFormat: Text.PlainText
    wrapMode: Text.WrapAnywhere
    color: TOOLKIT.STYLE.chart_view_msg_content_color
    font.pixelSize: TOOLKIT.STYLE.font_size_13
    font.family: TOOLKIT.OS_STYLE.ORVA_FONT_FAMILY
    lineHeightMode: Text.FixedHeight
    lineHeight: TOOLKIT.STYLE.chart_view_LineHeiht
}
