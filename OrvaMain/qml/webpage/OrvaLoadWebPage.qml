import QtQuick 2.5
import QtWebChannel 1.0
import Orva.userregister 1.0

// The registration and outside-login page, with the registration bridge as its channel object.
LoginWebBase {
    id: root

    signal emitRegisterSuccess(var msg)

    webChannel: WebChannel {
        registeredObjects: [registration]
    }

    OrvaLoadObject {
        id: registration
        WebChannel.id: "interactObj"
        onSigPhoneRegisterSuccess: root.emitRegisterSuccess("已经注册成功，请输入用户名和密码进行登录")
        onSigEmailRegisterSuccess: root.emitRegisterSuccess("已经注册成功，请进入邮箱进行激活")
    }
}
