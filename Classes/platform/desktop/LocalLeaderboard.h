#pragma once
// The desktop host's answer to "show the leaderboard": a small panel over
// the running scene with the best scores kept on this computer.
class CHostDesktop;

// Makes the host's showLeaderboard open the panel.
void InstallLocalLeaderboardPanel(CHostDesktop& host);
