import QtQuick 2.5

// A favourite column or drama series: a click opens the set's episodes.
DelegateSaveMediaItem {
    dataType: 1
}
