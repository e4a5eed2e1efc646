import QtQuick 2.5

// Decoded at the item's own size and not cached: pictures from the service change under one
// address and are shown at many sizes.
Image {
    cache: false
    sourceSize.width: width
    sourceSize.height: height
}
