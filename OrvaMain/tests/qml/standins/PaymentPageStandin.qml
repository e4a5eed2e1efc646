import QtQuick 2.5

// The payment web page as the dialog sees it: an address to load and the order it reports.
Rectangle {
    property string url: ""

    signal sigStartCheckPaymentStatus(var orderInfo)

    color: "#F4F4F4"
    Text {
        objectName: "paymentPageText"
        anchors.centerIn: parent
        color: "#D8270D"
        font.pixelSize: 20
        text: "支付页面"
    }
}
