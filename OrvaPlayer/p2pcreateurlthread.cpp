/*
 * Owns the P2P adapter from constructor to destructor and passes questions on to it. A null
 * adapter is allowed: it counts as not started, and an address request then gets an error text.
 */
#include "OrvaPlayer/p2pcreateurlthread.h"

#include "OrvaP2P/orvap2p.h"

#include <QDebug>

P2pCreateUrlThread::P2pCreateUrlThread()
    : m_p2p(createOrvaP2P())
{
}

P2pCreateUrlThread::~P2pCreateUrlThread()
{
    qDebug() << "OrvaPlayer Destruct" << "[" << "~P2pCreateUrlThread" << "]";
    if (m_p2p)
        destoryOrvaP2P(m_p2p);
}

bool P2pCreateUrlThread::init()
{
    return false;
}

bool P2pCreateUrlThread::bInitSuccess()
{
    return m_p2p && m_p2p->bInitSuccess();
}

std::pair<std::string, std::string> P2pCreateUrlThread::getXP2pUrl(bool live, const std::string &url)
{
    if (!m_p2p)
        return {std::string(), "m_p2p is null."};
    return m_p2p->getXP2pUrl(live, url);
}
