import QtQuick 2.5

// Relays the player-control model's position and play notices to the bar manager.
Item {
    id: root

    signal positionNotice(var position)
    signal durationNotice(var duration)
    signal cachedPositionNotice(var position)
    signal playingNotice()
    signal stoppedNotice()
    signal playendNotice()
    signal playStateNotice(int playstate)

    Connections {
        target: pc_server
        function onPositionChanged() { root.positionNotice(pc_server.position); }
        function onDurationChanged() { root.durationNotice(pc_server.duration); }
        function onSigCachedPositionChanged(pos) { root.cachedPositionNotice(pos); }
        function onPlaying() { root.playingNotice(); }
        function onStopped() { root.stoppedNotice(); }
        function onPlayend() { root.playendNotice(); }
        function onPlaystateChanged() { root.playStateNotice(pc_server.playstate); }
    }
}
