import QtQuick 2.5
import QtQuick.Controls 1.4

// A checkable place in an exclusive group that draws nothing.
Item {
    id: root
    property bool checked: false
    property ExclusiveGroup exclusiveGroup: null

    onExclusiveGroupChanged: {
        if (exclusiveGroup)
            exclusiveGroup.bindCheckable(root);
    }
}
