import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT

// sourceImage is a path inside the application's resources ("images/common/…").
Image {
    property string sourceImage: ""

    source: sourceImage === "" ? "" : TOOLKIT.qrcFlg + sourceImage
}
