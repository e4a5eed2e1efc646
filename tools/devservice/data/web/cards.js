// What the demo's pages share: the client's bridge, the items' posters and the cards that play
// them.
var bridge = null;
function call(name) {
  var args = Array.prototype.slice.call(arguments, 1);
  if (bridge && typeof bridge[name] === "function")
    bridge[name].apply(bridge, args);
}
function poster(id) { return "${ORIGIN}/img/poster/" + encodeURIComponent(id) + ".png"; }
// A card: the item's poster with its title (and a line under it), which plays or books on click.
function add(parentId, id, picture, title, note, handler) {
  var b = document.createElement("button");
  b.id = id;
  b.className = "card";
  b.title = title;
  var img = document.createElement("img");
  img.src = picture;
  img.alt = title;
  b.appendChild(img);
  var t = document.createElement("span");
  t.className = "title";
  t.textContent = title;
  b.appendChild(t);
  if (note) {
    var n = document.createElement("span");
    n.className = "note";
    n.textContent = note;
    b.appendChild(n);
  }
  b.onclick = handler;
  document.getElementById(parentId).appendChild(b);
}
// Every page object carries "vtype", "adid" and "vipFlag" first, as the service's pages write them.
function item(vtype, vipFlag, fields) {
  var o = {vtype: vtype, adid: "", vipFlag: vipFlag};
  for (var k in fields) o[k] = fields[k];
  return JSON.stringify(o);
}
function addVideo(parentId, v) {
  add(parentId, "vod-" + v.id, poster(v.id), v.title, v.vipFlag === "1" ? "会员" : "", function () {
    call("playVodVideo", item("1", v.vipFlag, {itemId: v.id, title: v.title}));
  });
}
function addSet(parentId, s) {
  add(parentId, "set-" + s.id, poster(s.id), s.title, s.videos.length + " 集", function () {
    call("playVSetVideo", item("2", "0", {videoSetId: s.id, vsetCs: s.cs, title: s.title}));
  });
}
function connectBridge(then) {
  if (typeof qt !== "undefined" && qt.webChannelTransport) {
    new QWebChannel(qt.webChannelTransport, function (channel) {
      bridge = channel.objects.interactObj || null;
      document.body.setAttribute("data-bridge", bridge ? "ready" : "none");
      if (then) then();
    });
  } else {
    document.body.setAttribute("data-bridge", "none");
  }
}
